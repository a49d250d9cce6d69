// The RTI adapter of RTI kind 3 (IEEE 1516-2010): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines; every one of them is required
// (pure), so a generated declaration that does not match is a compile error, not a lost callback.
// The callbacks have the standard's signatures: each form of a callback (receive order, time
// stamped, time stamped with a retraction handle) reaches the same method, so that an update or
// interaction sent with a time stamp is not lost on a time-constrained federate.
// Built against our API header (doubles/hla/include/rti1516e) or a real RTI's.
#pragma once

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

class BaseFederateAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  // ---- what the generated federate defines ----
  virtual void _discoverObjectInstance(rti1516e::ObjectInstanceHandle const& theObject,
                                       rti1516e::ObjectClassHandle const& theObjectClass,
                                       std::wstring const& theObjectInstanceName) = 0;
  virtual void _removeObjectInstance(rti1516e::ObjectInstanceHandle const& theObject) = 0;
  virtual void _attributesInScope(rti1516e::ObjectInstanceHandle const& theObject,
                                  rti1516e::AttributeHandleSet const& theAttributes) = 0;
  virtual void _attributesOutOfScope(rti1516e::ObjectInstanceHandle const& theObject,
                                     rti1516e::AttributeHandleSet const& theAttributes) = 0;
  virtual void _timeAdvanceGrant(rti1516e::LogicalTime const& theTime) = 0;
  virtual void _timeRegulationEnabled(rti1516e::LogicalTime const& theTime) = 0;
  virtual void _timeConstrainedEnabled(rti1516e::LogicalTime const& theTime) = 0;
  virtual void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  virtual void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  virtual void _synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  virtual void _synchronizationPointRegistrationFailed(std::wstring const& label,
                                                       rti1516e::SynchronizationPointFailureReason reason) = 0;
  virtual void _announceSynchronizationPoint(std::wstring const& label,
                                             rti1516e::VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void _federationSynchronized(std::wstring const& label) = 0;
  virtual void _receiveInteraction(rti1516e::InteractionClassHandle const& theInteraction,
                                   rti1516e::ParameterHandleValueMap const& theParameterValues,
                                   rti1516e::VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void _reflectAttributeValues(rti1516e::ObjectInstanceHandle const& theObject,
                                       rti1516e::AttributeHandleValueMap const& theAttributeValues,
                                       rti1516e::VariableLengthData const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName) override {
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName, rti1516e::FederateHandle) override {
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    _removeObjectInstance(theObject);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    _removeObjectInstance(theObject);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo) override {
    _removeObjectInstance(theObject);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::SupplementalReflectInfo) override {
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::SupplementalReceiveInfo) override {
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void attributesInScope(rti1516e::ObjectInstanceHandle theObject,
                         rti1516e::AttributeHandleSet const& theAttributes) override {
    _attributesInScope(theObject, theAttributes);
  }
  void attributesOutOfScope(rti1516e::ObjectInstanceHandle theObject,
                            rti1516e::AttributeHandleSet const& theAttributes) override {
    _attributesOutOfScope(theObject, theAttributes);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
  void timeRegulationEnabled(rti1516e::LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& theTime) override { _timeConstrainedEnabled(theTime); }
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
                                              rti1516e::SynchronizationPointFailureReason reason) override {
    _synchronizationPointRegistrationFailed(label, reason);
  }
  void announceSynchronizationPoint(std::wstring const& label,
                                    rti1516e::VariableLengthData const& theUserSuppliedTag) override {
    _announceSynchronizationPoint(label, theUserSuppliedTag);
  }
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
    _federationSynchronized(label);
  }
};
