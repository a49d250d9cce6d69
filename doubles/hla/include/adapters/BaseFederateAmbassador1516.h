// What the IEEE 1516 adapters of RTI kinds 1, 3 and 4 share: the callbacks whose signatures
// differ between the kinds only by their namespace, forwarded each to the method of the same
// name with a leading underscore, which the generated federate ambassador (CorvaneAmbassador)
// defines; every one of them is required (pure), so a generated declaration that does not match
// is a compile error, not a lost callback. Each kind's adapter derives BaseFederateAmbassador
// from this class with its API's types and adds what is its own (removal, reflection,
// interaction, scope and the synchronisation's end).
//
// Types names the kind's API:
//   Null                    its NullFederateAmbassador
//   ObjectInstanceHandle, ObjectClassHandle, LogicalTime, VariableLengthData
//   Tag                     the tag type the federate's methods receive
//   SyncFailureReason       the reason of a failed synchronisation point registration
#pragma once

#include <string>

template <class Types>
class BaseFederateAmbassador1516 : public Types::Null {
 public:
  // ---- what the generated federate defines ----
  virtual void _discoverObjectInstance(typename Types::ObjectInstanceHandle const& theObject,
                                       typename Types::ObjectClassHandle const& theObjectClass,
                                       std::wstring const& theObjectInstanceName) = 0;
  virtual void _removeObjectInstance(typename Types::ObjectInstanceHandle const& theObject) = 0;
  virtual void _timeAdvanceGrant(typename Types::LogicalTime const& theTime) = 0;
  virtual void _timeRegulationEnabled(typename Types::LogicalTime const& theTime) = 0;
  virtual void _timeConstrainedEnabled(typename Types::LogicalTime const& theTime) = 0;
  virtual void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  virtual void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  virtual void _synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  virtual void _synchronizationPointRegistrationFailed(std::wstring const& label,
                                                       typename Types::SyncFailureReason reason) = 0;
  virtual void _announceSynchronizationPoint(std::wstring const& label,
                                             typename Types::Tag const& theUserSuppliedTag) = 0;
  virtual void _federationSynchronized(std::wstring const& label) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void discoverObjectInstance(typename Types::ObjectInstanceHandle theObject,
                              typename Types::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName) override {
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void timeAdvanceGrant(typename Types::LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
  void timeRegulationEnabled(typename Types::LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
  void timeConstrainedEnabled(typename Types::LogicalTime const& theTime) override {
    _timeConstrainedEnabled(theTime);
  }
  void objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) override {
    _objectInstanceNameReservationSucceeded(theObjectInstanceName);
  }
  void objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) override {
    _objectInstanceNameReservationFailed(theObjectInstanceName);
  }
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    _synchronizationPointRegistrationSucceeded(label);
  }
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              typename Types::SyncFailureReason reason) override {
    _synchronizationPointRegistrationFailed(label, reason);
  }
  void announceSynchronizationPoint(std::wstring const& label,
                                    typename Types::VariableLengthData const& theUserSuppliedTag) override {
    _announceSynchronizationPoint(label, theUserSuppliedTag);
  }
};
