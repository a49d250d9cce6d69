// The RTI adapter of RTI kind 4 (MAK IEEE 1516): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines (BaseFederateAmbassador1516.h
// holds the callbacks the IEEE 1516 kinds share). Beside 1516-2010's: the scope callbacks take
// the instance handle by value and a failed synchronisation point gives a
// SynchronizationFailureReason. Built against our API header (doubles/hla/include/rti1516) or a
// real RTI's.
#pragma once

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

#include "BaseFederateAmbassador1516.h"

struct Mak1516AdapterTypes {
  typedef rti1516::NullFederateAmbassador Null;
  typedef rti1516::ObjectInstanceHandle ObjectInstanceHandle;
  typedef rti1516::ObjectClassHandle ObjectClassHandle;
  typedef rti1516::LogicalTime LogicalTime;
  typedef rti1516::VariableLengthData VariableLengthData;
  typedef rti1516::VariableLengthData Tag;
  typedef rti1516::SynchronizationFailureReason SyncFailureReason;
};

class BaseFederateAmbassador : public BaseFederateAmbassador1516<Mak1516AdapterTypes> {
 public:
  // ---- what the generated federate defines ----
  virtual void _attributesInScope(rti1516::ObjectInstanceHandle theObject,
                                  rti1516::AttributeHandleSet const& theAttributes) = 0;
  virtual void _attributesOutOfScope(rti1516::ObjectInstanceHandle theObject,
                                     rti1516::AttributeHandleSet const& theAttributes) = 0;
  virtual void _receiveInteraction(rti1516::InteractionClassHandle const& theInteraction,
                                   rti1516::ParameterHandleValueMap const& theParameterValues,
                                   rti1516::VariableLengthData const& theUserSuppliedTag) = 0;
  virtual void _reflectAttributeValues(rti1516::ObjectInstanceHandle const& theObject,
                                       rti1516::AttributeHandleValueMap const& theAttributeValues,
                                       rti1516::VariableLengthData const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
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
  void federationSynchronized(std::wstring const& label) override { _federationSynchronized(label); }
};
