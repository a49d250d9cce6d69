// Our IEEE 1516.1-2010 API header (namespace rti1516e), as the generated federates of RTI kind 3
// use it: handles, values, exceptions, the federate and RTI ambassadors (crv_rti_api.inc) with
// the standard's signatures, the standard's two time implementations (HLAinteger64Time and
// HLAfloat64Time with their intervals) and the basic data encoding helpers (HLAfloat64BE ...).
// The RTI ambassador is the recording double of doubles/hla.
#pragma once

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>


// Builds the kind 3 API in namespace rti1516e: the shared declarations are included as text inside
// the namespace, and the time and encoding types are built on them. Two templates hold the time
// and interval arithmetic once; a small kind struct supplies the limits and the name, and the
// concrete classes bind both to a value type. An operand arrives as an abstract reference and is
// checked by dynamic_cast before its value is used, so a refused operation leaves the target
// unchanged. The encoding helpers go between a C++ value and VariableLengthData through a byte
// array, reversed when the host's byte order differs.
#define CRV_RTI_KIND 3
namespace rti1516e {

#include "../../crv_rti_api.inc"

// The two time implementations of the standard, integer (HLAinteger64Time, units are the
// federation's) and floating (HLAfloat64Time, seconds), each with its interval. An operand of
// the other implementation is refused with InvalidLogicalTime (InvalidLogicalTimeInterval).
template <class Value, class Self>
class CrvIntervalOf : public LogicalTimeInterval {
 public:
  // Not explicit, so a plain number converts to an interval; with no argument the interval is
  // zero.
  CrvIntervalOf(Value value = 0) : _interval(value) {}
  CrvIntervalOf(CrvIntervalOf const& o) : LogicalTimeInterval(), _interval(o._interval) {}
  CrvIntervalOf& operator=(CrvIntervalOf const& o) {
    _interval = o._interval;
    return *this;
  }
  Value getInterval() const { return _interval; }
  void setInterval(Value value) { _interval = value; }
  void setZero() override { _interval = 0; }
  bool isZero() const override { return _interval == 0; }
  // The step comes from the kind: 1 for integer time, the smallest positive double for floating
  // time.
  void setEpsilon() override { _interval = Self::epsilon(); }
  bool isEpsilon() const override { return _interval == Self::epsilon(); }
  // The operand is converted before the store, so when of() throws the old interval is kept.
  LogicalTimeInterval& operator=(LogicalTimeInterval const& o) override {
    _interval = of(o);
    return *this;
  }
  LogicalTimeInterval& operator+=(LogicalTimeInterval const& o) override {
    _interval += of(o);
    return *this;
  }
  LogicalTimeInterval& operator-=(LogicalTimeInterval const& o) override {
    _interval -= of(o);
    return *this;
  }
  bool operator>(LogicalTimeInterval const& o) const override { return _interval > of(o); }
  bool operator<(LogicalTimeInterval const& o) const override { return _interval < of(o); }
  // Comparing with an interval of the other implementation throws; it does not return false. The
  // ordering operators behave the same way.
  bool operator==(LogicalTimeInterval const& o) const override { return _interval == of(o); }
  bool operator>=(LogicalTimeInterval const& o) const override { return _interval >= of(o); }
  bool operator<=(LogicalTimeInterval const& o) const override { return _interval <= of(o); }
  // Uses the stream's default precision, so a floating 1234567.5 reads 1.23457e+06. The text is
  // for display, not for getting the value back.
  std::wstring toString() const override {
    std::wostringstream text;
    text << _interval;
    return text.str();
  }
  std::wstring implementationName() const override { return Self::name(); }

 private:
  // Inside the template the cast names this instantiation only, so the integer and floating
  // intervals never match each other, while classes derived from the right one do.
  static Value of(LogicalTimeInterval const& o) {
    auto* same = dynamic_cast<CrvIntervalOf const*>(&o);
    if (!same) throw InvalidLogicalTimeInterval(L"an interval of another time implementation");
    return same->_interval;
  }
  Value _interval;
};

// Interval is a parameter of its own because advancing a time must recognise the one interval
// class that belongs to it.
template <class Value, class Self, class Interval>
class CrvTimeOf : public LogicalTime {
 public:
  CrvTimeOf(Value value = 0) : _time(value) {}
  CrvTimeOf(CrvTimeOf const& o) : LogicalTime(), _time(o._time) {}
  CrvTimeOf& operator=(CrvTimeOf const& o) {
    _time = o._time;
    return *this;
  }
  Value getTime() const { return _time; }
  void setTime(Value value) { _time = value; }
  // Initial time is zero, which is also what a default-constructed time holds.
  void setInitial() override { _time = 0; }
  bool isInitial() const override { return _time == 0; }
  void setFinal() override { _time = Self::final(); }
  bool isFinal() const override { return _time == Self::final(); }
  LogicalTime& operator=(LogicalTime const& o) override {
    _time = of(o);
    return *this;
  }
  // Reads the step through getInterval(), as the interval's field is private to another class. An
  // integer time of 10 plus HLAinteger64Interval(5) gives 15; with HLAfloat64Interval(5) it throws
  // and stays 10.
  LogicalTime& operator+=(LogicalTimeInterval const& i) override {
    auto* same = dynamic_cast<Interval const*>(&i);
    if (!same) throw InvalidLogicalTimeInterval(L"an interval of another time implementation");
    _time += same->getInterval();
    return *this;
  }
  LogicalTime& operator-=(LogicalTimeInterval const& i) override {
    auto* same = dynamic_cast<Interval const*>(&i);
    if (!same) throw InvalidLogicalTimeInterval(L"an interval of another time implementation");
    _time -= same->getInterval();
    return *this;
  }
  bool operator>(LogicalTime const& o) const override { return _time > of(o); }
  bool operator<(LogicalTime const& o) const override { return _time < of(o); }
  bool operator==(LogicalTime const& o) const override { return _time == of(o); }
  bool operator>=(LogicalTime const& o) const override { return _time >= of(o); }
  bool operator<=(LogicalTime const& o) const override { return _time <= of(o); }
  std::wstring toString() const override {
    std::wostringstream text;
    text << _time;
    return text.str();
  }
  std::wstring implementationName() const override { return Self::name(); }

 private:
  // Also accepts derived classes, so a LogicalTimeDouble from the adapters can be compared with a
  // plain HLAfloat64Time.
  static Value of(LogicalTime const& o) {
    auto* same = dynamic_cast<CrvTimeOf const*>(&o);
    if (!same) throw InvalidLogicalTime(L"a time of another time implementation");
    return same->_time;
  }
  Value _time;
};

// Supplies limits and name to both the time and the interval template, so an integer interval
// reports the name HLAinteger64Time too.
struct CrvInteger64Kind {
  static long long epsilon() { return 1; }
  static long long final() { return 0x7fffffffffffffffLL; }
  static std::wstring name() { return L"HLAinteger64Time"; }
};
struct CrvFloat64Kind {
  // The smallest positive subnormal double. Adding it to an ordinary time changes nothing: 1.0
  // plus this is still 1.0.
  static double epsilon() { return 4.9406564584124654e-324; }
  // The largest finite double, so isFinal() is false for infinity.
  static double final() { return 1.7976931348623157e308; }
  static std::wstring name() { return L"HLAfloat64Time"; }
};

class HLAinteger64Interval : public CrvIntervalOf<long long, CrvInteger64Kind> {
 public:
  HLAinteger64Interval(long long value = 0) : CrvIntervalOf(value) {}
  HLAinteger64Interval& operator=(HLAinteger64Interval const&) = default;
  // Needed beside the defaulted assignment: an operator= declared in a class hides the inherited
  // ones, and assigning from an abstract interval would not compile without it.
  LogicalTimeInterval& operator=(LogicalTimeInterval const& o) override { return CrvIntervalOf::operator=(o); }
};
class HLAinteger64Time : public CrvTimeOf<long long, CrvInteger64Kind, HLAinteger64Interval> {
 public:
  HLAinteger64Time(long long value = 0) : CrvTimeOf(value) {}
  HLAinteger64Time& operator=(HLAinteger64Time const&) = default;
  // Accepts integer times only and otherwise throws InvalidLogicalTime, through the template's
  // of().
  LogicalTime& operator=(LogicalTime const& o) override { return CrvTimeOf::operator=(o); }
};
class HLAfloat64Interval : public CrvIntervalOf<double, CrvFloat64Kind> {
 public:
  HLAfloat64Interval(double value = 0) : CrvIntervalOf(value) {}
  HLAfloat64Interval& operator=(HLAfloat64Interval const&) = default;
  LogicalTimeInterval& operator=(LogicalTimeInterval const& o) override { return CrvIntervalOf::operator=(o); }
};
// Base of the adapters' LogicalTimeDouble, which overrides the assignment to take integer times as
// well. This class itself refuses them.
class HLAfloat64Time : public CrvTimeOf<double, CrvFloat64Kind, HLAfloat64Interval> {
 public:
  HLAfloat64Time(double value = 0) : CrvTimeOf(value) {}
  HLAfloat64Time& operator=(HLAfloat64Time const&) = default;
  LogicalTime& operator=(LogicalTime const& o) override { return CrvTimeOf::operator=(o); }
};

// Each method returns a new object that the caller owns through the unique_ptr.
class HLAinteger64TimeFactory : public LogicalTimeFactory {
 public:
  std::unique_ptr<LogicalTime> makeInitial() override { return std::unique_ptr<LogicalTime>(new HLAinteger64Time()); }
  std::unique_ptr<LogicalTimeInterval> makeZero() override {
    return std::unique_ptr<LogicalTimeInterval>(new HLAinteger64Interval());
  }
  std::unique_ptr<LogicalTimeInterval> makeEpsilon() override {
    // Has to stay equal to CrvInteger64Kind::epsilon(), or isEpsilon() would be false for the
    // interval made here.
    return std::unique_ptr<LogicalTimeInterval>(new HLAinteger64Interval(1));
  }
  std::wstring getName() const override { return L"HLAinteger64Time"; }
};

// The basic data representations of the standard's encoding helpers: each holds one value
// and encodes it in its representation's size and byte order; a decode of data of another
// size throws EncoderException.
template <class T, bool BigEndian>
class CrvBasicData {
 public:
  // Value-initialises the field, so a helper that has not been set encodes zero.
  CrvBasicData() : _value() {}
  explicit CrvBasicData(T const& value) : _value(value) {}
  T get() const { return _value; }
  void set(T value) { _value = value; }
  operator T() const { return _value; }
  size_t getEncodedLength() const { return sizeof(T); }
  VariableLengthData encode() const {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &_value, sizeof(T));
    // Reverses only when the wanted order and the host's differ. On a little-endian host
    // HLAinteger32BE(1) starts as 01 00 00 00 and becomes 00 00 00 01, while HLAinteger32LE(1) is
    // left alone.
    if (BigEndian != hostIsBigEndian()) std::reverse(bytes, bytes + sizeof(T));
    return VariableLengthData(bytes, sizeof(T));
  }
  void encode(VariableLengthData& out) const { out = encode(); }
  void decode(VariableLengthData const& in) {
    // Checked before any byte is copied: shorter data would be read past its end and longer data
    // cut off. A refused decode keeps the previous value.
    if (in.size() != sizeof(T)) throw EncoderException(L"a value of another size than its representation's");
    unsigned char bytes[sizeof(T)];
    // Works on a copy because the input is const and the reversal is done in place; memcpy also
    // avoids any demand on the input's alignment.
    std::memcpy(bytes, in.data(), sizeof(T));
    if (BigEndian != hostIsBigEndian()) std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&_value, bytes, sizeof(T));
  }

 private:
  // Looks at the first byte in memory of a short holding 1: it is 1 on a little-endian host and 0
  // on a big-endian one.
  static bool hostIsBigEndian() {
    const unsigned short one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 0;
  }
  T _value;
};
typedef CrvBasicData<double, true> HLAfloat64BE;
typedef CrvBasicData<double, false> HLAfloat64LE;
typedef CrvBasicData<float, true> HLAfloat32BE;
typedef CrvBasicData<float, false> HLAfloat32LE;
// The encoded length is the sizeof of the C++ type, so these names hold only where short, int and
// long long have 2, 4 and 8 bytes.
typedef CrvBasicData<short, true> HLAinteger16BE;
typedef CrvBasicData<short, false> HLAinteger16LE;
typedef CrvBasicData<int, true> HLAinteger32BE;
typedef CrvBasicData<int, false> HLAinteger32LE;
typedef CrvBasicData<long long, true> HLAinteger64BE;
typedef CrvBasicData<long long, false> HLAinteger64LE;
// A single byte reads the same in either order, so the big-endian flag has no effect here.
typedef CrvBasicData<char, true> HLAoctet;

// The time the double delivers in time callbacks.
typedef HLAinteger64Time CrvLogicalTime;
// Matches the value type of HLAinteger64Time, so times here are whole units; kinds 1 and 4 use
// double.
typedef long long CrvTimeValue;

}  // namespace rti1516e

