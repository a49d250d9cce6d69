// Our IEEE 1516 API header under the names the generated federates of RTI kind 1 use (namespace
// RTI): handles with getImplementation(), values and the tag type UserSuppliedTag, exceptions
// (base RTI::exception, derived from std::exception), the federate and RTI ambassadors
// (crv_rti_api.inc) and the time in seconds (LogicalTimeDouble, LogicalTimeIntervalDouble and
// their factories). The RTI ambassador is the recording double of doubles/hla.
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

#define CRV_RTI_KIND 1
namespace RTI {

#include "../../crv_rti_api.inc"

class LogicalTimeIntervalDouble : public LogicalTimeInterval {
 public:
  LogicalTimeIntervalDouble(double seconds = 0) : _seconds(seconds) {}
  double getSeconds() const { return _seconds; }
  double crvValue() const override { return _seconds; }

 private:
  double _seconds;
};

class LogicalTimeDouble : public LogicalTime {
 public:
  LogicalTimeDouble(double seconds = 0) : _seconds(seconds) {}
  LogicalTimeDouble(LogicalTimeDouble const& o) : LogicalTime(), _seconds(o._seconds) {}
  LogicalTimeDouble& operator=(LogicalTimeDouble const& o) {
    _seconds = o._seconds;
    return *this;
  }
  LogicalTimeDouble& operator=(LogicalTime const& o) {
    _seconds = o.crvValue();
    return *this;
  }
  void setTo(LogicalTime const& value) { _seconds = value.crvValue(); }
  void increaseBy(LogicalTimeInterval const& addend) { _seconds += addend.crvValue(); }
  void decreaseBy(LogicalTimeInterval const& subtrahend) { _seconds -= subtrahend.crvValue(); }
  bool isGreaterThan(LogicalTime const& value) const { return _seconds > value.crvValue(); }
  bool isLessThan(LogicalTime const& value) const { return _seconds < value.crvValue(); }
  bool isEqualTo(LogicalTime const& value) const { return _seconds == value.crvValue(); }
  double getSeconds() const { return _seconds; }
  double crvValue() const override { return _seconds; }
  void crvSetValue(double value) override { _seconds = value; }

 private:
  double _seconds;
};

class LogicalTimeDoubleFactory : public LogicalTimeFactory {};
class LogicalTimeIntervalFactoryDouble : public LogicalTimeIntervalFactory {};

// The time the double delivers in time callbacks.
typedef LogicalTimeDouble CrvLogicalTime;
typedef double CrvTimeValue;

}  // namespace RTI

#pragma GCC diagnostic pop
