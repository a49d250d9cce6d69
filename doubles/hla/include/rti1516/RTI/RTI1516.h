// Our IEEE 1516 API header under the names the generated federates of RTI kind 4 use (namespace
// rti1516): handles, values, exceptions (derived from std::exception), the federate and RTI
// ambassadors (crv_rti_api.inc) and the time in seconds (LogicalTimeImpl, its interval and
// factory). The RTI ambassador is the recording double of doubles/hla.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // auto_ptr, as the published API has it

#define CRV_RTI_KIND 4
namespace rti1516 {

#include "../../crv_rti_api.inc"

class LogicalTimeIntervalImpl : public LogicalTimeInterval {
 public:
  LogicalTimeIntervalImpl(double value = 0) : _interval(value) {}
  double getInterval() const { return _interval; }
  double crvValue() const override { return _interval; }

 private:
  double _interval;
};

class LogicalTimeImpl : public LogicalTime {
 public:
  LogicalTimeImpl(double value = 0) : _time(value) {}
  LogicalTimeImpl(LogicalTimeImpl const& o) : LogicalTime(), _time(o._time) {}
  explicit LogicalTimeImpl(LogicalTime const& o) : _time(o.crvValue()) {}
  LogicalTimeImpl& operator=(LogicalTimeImpl const& o) {
    _time = o._time;
    return *this;
  }
  LogicalTimeImpl& operator=(LogicalTime const& o) {
    _time = o.crvValue();
    return *this;
  }
  LogicalTimeImpl& operator+=(LogicalTimeInterval const& i) {
    _time += i.crvValue();
    return *this;
  }
  LogicalTimeImpl& operator+=(double seconds) {
    _time += seconds;
    return *this;
  }
  double getTime() const { return _time; }
  double crvValue() const override { return _time; }
  void crvSetValue(double value) override { _time = value; }

 private:
  double _time;
};

class LogicalTimeFactoryImpl : public LogicalTimeFactory {};
class LogicalTimeIntervalFactoryImpl : public LogicalTimeIntervalFactory {};

// The time the double delivers in time callbacks.
typedef LogicalTimeImpl CrvLogicalTime;
typedef double CrvTimeValue;

}  // namespace rti1516

#pragma GCC diagnostic pop
