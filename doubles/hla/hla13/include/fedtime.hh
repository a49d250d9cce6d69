// The HLA 1.3 logical time of the generated federates: RTIfedTime, a time in seconds held as a
// double, with the arithmetic and assignments the generated text uses.
#pragma once

#include "RTI.hh"

class RTIfedTime : public RTI::FedTime {
 public:
  RTIfedTime() = default;
  RTIfedTime(double t) : time_(t) {}  // NOLINT: converts as the interface's does
  RTIfedTime(const RTI::FedTime& t) : time_(t.getTime()) {}
  RTIfedTime(const RTIfedTime& t) = default;

  double getTime() const override { return time_; }
  void setTo(double t) override { time_ = t; }

  RTIfedTime& operator=(const RTIfedTime& t) = default;
  RTIfedTime& operator=(const RTI::FedTime& t) {
    time_ = t.getTime();
    return *this;
  }
  RTIfedTime& operator=(double t) {
    time_ = t;
    return *this;
  }
  RTIfedTime& operator+=(const RTI::FedTime& t) {
    time_ += t.getTime();
    return *this;
  }
  RTIfedTime& operator+=(double t) {
    time_ += t;
    return *this;
  }

 private:
  double time_ = 0;
};
