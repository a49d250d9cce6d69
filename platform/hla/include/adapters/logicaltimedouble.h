// The time in seconds beside the IEEE 1516-2010 API (RTI kind 3): the generated federate keeps its
// RTI time as HLAinteger64Time and computes its next steps and the stamps of what it sends as
// LogicalTimeDouble, a logical time of the 2010 API holding seconds as a double. Converting
// between the two keeps the whole units (HLAinteger64Time = LogicalTimeDouble drops the fraction).
#pragma once

#include <RTI/RTI1516.h>

class LogicalTimeDouble : public rti1516e::LogicalTime {
 public:
  LogicalTimeDouble(double seconds = 0) : _seconds(seconds) {}
  LogicalTimeDouble(LogicalTimeDouble const& o) : rti1516e::LogicalTime(), _seconds(o._seconds) {}
  explicit LogicalTimeDouble(rti1516e::LogicalTime const& o) : _seconds(o.crvValue()) {}
  LogicalTimeDouble& operator=(LogicalTimeDouble const& o) {
    _seconds = o._seconds;
    return *this;
  }
  LogicalTimeDouble& operator=(rti1516e::LogicalTime const& o) {
    _seconds = o.crvValue();
    return *this;
  }
  LogicalTimeDouble& operator+=(rti1516e::LogicalTimeInterval const& interval) {
    _seconds += interval.crvValue();
    return *this;
  }
  LogicalTimeDouble& operator+=(double seconds) {
    _seconds += seconds;
    return *this;
  }
  double getTime() const { return _seconds; }
  double crvValue() const override { return _seconds; }
  void crvSetValue(double value) override { _seconds = value; }

 private:
  double _seconds;
};
