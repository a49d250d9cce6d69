// The RTI adapter of RTI kind 4 (MAK IEEE 1516): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines; every one of them is required
// (pure), so a generated declaration that does not match is a compile error, not a lost callback.
// Beside 1516-2010's: the scope callbacks take the instance handle by value and a failed
// synchronisation point gives a SynchronizationFailureReason. Built against our API header
// (doubles/hla/include/rti1516) or a real RTI's.
#pragma once

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

class BaseFederateAmbassador : public rti1516::NullFederateAmbassador {
 public:
  // ---- what the generated federate defines ----
  virtual void _discoverObjectInstance(rti1516::ObjectInstanceHandle const& theObject,
                                       rti1516::ObjectClassHandle const& theObjectClass,
                                       std::wstring const& theObjectInstanceName) = 0;
  virtual void _removeObjectInstance(rti1516::ObjectInstanceHandle const& theObject) = 0;
  virtual void _attributesInScope(rti1516::ObjectInstanceHandle theObject,
                                  rti1516::AttributeHandleSet const& theAttributes) = 0;
  virtual void _attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                                     rti1516::AttributeHandleSet const& theAttributes) = 0;
  virtual void _timeAdvanceGrant(rti1516::LogicalTime const& theTime) = 0;
  virtual void _timeRegulationEnabled(rti1516::LogicalTime const& theTime) = 0;
  virtual void _timeConstrainedEnabled(rti1516::LogicalTime const& theTime) = 0;
  virtual void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  virtual void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  virtual void _synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  virtual void _synchronizationPointRegistrationFailed(std::wstring const& label,
                                                       rti1516::SynchronizationFailureReason reason) = 0;
  virtual void _announceSynchronizationPoint(std::wstring const& label,
                                             rti1516::VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void _federationSynchronized(std::wstring const& label) = 0;
  virtual void _receiveInteraction(rti1516::InteractionClassHandle const& theInteraction,
                                   rti1516::ParameterHandleValueMap const& theParameterValues,
                                   rti1516::VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void _reflectAttributeValues(rti1516::ObjectInstanceHandle const& theObject,
                                       rti1516::AttributeHandleValueMap const& theAttributeValues,
                                       rti1516::VariableLengthData const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void discoverObjectInstance(rti1516::ObjectInstanceHandle theObject, rti1516::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName) override {
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle theObject, rti1516::VariableLengthData const&) override {
    _removeObjectInstance(theObject);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle theObject,
                              rti1516::AttributeHandleValueMap const& theAttributeValues,
                              rti1516::VariableLengthData const& theUserSuppliedTag) override {
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516::InteractionClassHandle theInteraction,
                          rti1516::ParameterHandleValueMap const& theParameterValues,
                          rti1516::VariableLengthData const& theUserSuppliedTag) override {
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void attributesInScope(rti1516::ObjectInstanceHandle theObject,
                         rti1516::AttributeHandleSet const& theAttributes) override {
    _attributesInScope(theObject, theAttributes);
  }
  void attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                            rti1516::AttributeHandleSet const& theAttributes) override {
    _attributesOutOfScope(theObject, theAttributes);
  }
  void timeAdvanceGrant(rti1516::LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
  void timeRegulationEnabled(rti1516::LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
  void timeConstrainedEnabled(rti1516::LogicalTime const& theTime) override { _timeConstrainedEnabled(theTime); }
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
                                              rti1516::SynchronizationFailureReason reason) override {
    _synchronizationPointRegistrationFailed(label, reason);
  }
  void announceSynchronizationPoint(std::wstring const& label,
                                    rti1516::VariableLengthData const& theUserSuppliedTag) override {
    _announceSynchronizationPoint(label, theUserSuppliedTag);
  }
  void federationSynchronized(std::wstring const& label) override { _federationSynchronized(label); }
};
