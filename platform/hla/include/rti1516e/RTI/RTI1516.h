// Our IEEE 1516.1-2010 API header (namespace rti1516e), as the generated federates of RTI kind 3
// use it: handles, values, exceptions, the federate and RTI ambassadors (crv_rti_api.inc) and the
// 64-bit integer time (HLAinteger64Time, its interval and factory; units are the federation's).
// The RTI ambassador is the recording double of platform/hla.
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

#define CRV_RTI_KIND 3
namespace rti1516e {

#include "../../crv_rti_api.inc"

class HLAinteger64Interval : public LogicalTimeInterval {
 public:
  HLAinteger64Interval(long long value = 0) : _interval(value) {}
  long long getInterval() const { return _interval; }
  void setInterval(long long value) { _interval = value; }
  double crvValue() const override { return (double)_interval; }

 private:
  long long _interval;
};

class HLAinteger64Time : public LogicalTime {
 public:
  HLAinteger64Time(long long value = 0) : _time(value) {}
  HLAinteger64Time(HLAinteger64Time const& o) : LogicalTime(), _time(o._time) {}
  HLAinteger64Time& operator=(HLAinteger64Time const& o) {
    _time = o._time;
    return *this;
  }
  HLAinteger64Time& operator=(LogicalTime const& o) {
    _time = (long long)o.crvValue();
    return *this;
  }
  HLAinteger64Time& operator+=(LogicalTimeInterval const& i) {
    _time += (long long)i.crvValue();
    return *this;
  }
  long long getTime() const { return _time; }
  void setTime(long long value) { _time = value; }
  double crvValue() const override { return (double)_time; }
  void crvSetValue(double value) override { _time = (long long)value; }

 private:
  long long _time;
};

class HLAinteger64TimeFactory : public LogicalTimeFactory {};

// The time the double delivers in time callbacks.
typedef HLAinteger64Time CrvLogicalTime;

}  // namespace rti1516e

#pragma GCC diagnostic pop
