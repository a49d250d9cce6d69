// The time in seconds beside the IEEE 1516-2010 API (RTI kind 3): LogicalTimeDouble is the
// standard's floating time (HLAfloat64Time, seconds as a double) that also takes the value of
// the standard's integer time (HLAinteger64Time) it is given or assigned; the other way round
// (HLAinteger64Time = LogicalTimeDouble) keeps the whole units only. Only the standard's
// operations are used, so that it builds against our API header and a real RTI's alike.
#pragma once

#include <RTI/RTI1516.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

class LogicalTimeDouble : public rti1516e::HLAfloat64Time {
 public:
  LogicalTimeDouble(double seconds = 0) : rti1516e::HLAfloat64Time(seconds) {}
  LogicalTimeDouble(LogicalTimeDouble const& o) : rti1516e::HLAfloat64Time(o.getTime()) {}
  explicit LogicalTimeDouble(rti1516e::LogicalTime const& o) : rti1516e::HLAfloat64Time(secondsOf(o)) {}
  LogicalTimeDouble& operator=(LogicalTimeDouble const& o) {
    setTime(o.getTime());
    return *this;
  }
  LogicalTimeDouble& operator=(rti1516e::LogicalTime const& o) override {
    setTime(secondsOf(o));
    return *this;
  }
  using rti1516e::HLAfloat64Time::operator+=;
  LogicalTimeDouble& operator+=(double seconds) {
    setTime(getTime() + seconds);
    return *this;
  }

  // The value of one of the standard's two time implementations (0 for another).
  static double secondsOf(rti1516e::LogicalTime const& o) {
    if (auto* f = dynamic_cast<rti1516e::HLAfloat64Time const*>(&o)) return f->getTime();
    if (auto* i = dynamic_cast<rti1516e::HLAinteger64Time const*>(&o)) return (double)i->getTime();
    return 0;
  }
};
