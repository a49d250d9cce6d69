// The RTI adapter of RTI kind 1 (Pitch IEEE 1516): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines (BaseFederateAmbassador1516.h
// holds the callbacks the IEEE 1516 kinds share). Beside 1516-2010's: tags are UserSuppliedTag,
// received values arrive by pointer, the scope callbacks hand over their attribute set
// (auto_ptr) and a failed synchronisation point gives a SynchronizationFailureReason. Built
// against our API header (doubles/hla/include/pitch1516) or a real RTI's.
#pragma once

#include <RTI/RTI1516.h>

#include "BaseFederateAmbassador1516.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // auto_ptr, as the generated text has it

struct Pitch1516AdapterTypes {
  typedef RTI::NullFederateAmbassador Null;
  typedef RTI::ObjectInstanceHandle ObjectInstanceHandle;
  typedef RTI::ObjectClassHandle ObjectClassHandle;
  typedef RTI::LogicalTime LogicalTime;
  typedef RTI::VariableLengthData VariableLengthData;
  typedef RTI::UserSuppliedTag Tag;
  typedef RTI::SynchronizationFailureReason SyncFailureReason;
};

class BaseFederateAmbassador : public BaseFederateAmbassador1516<Pitch1516AdapterTypes> {
 public:
  // ---- what the generated federate defines ----
  virtual void _attributesInScope(RTI::ObjectInstanceHandle const& theObject,
                                  std::auto_ptr<RTI::AttributeHandleSet> theAttributes) = 0;
  virtual void _attributesOutOfScope(RTI::ObjectInstanceHandle const& theObject,
                                     std::auto_ptr<RTI::AttributeHandleSet> theAttributes) = 0;
  virtual void _receiveInteraction(RTI::InteractionClassHandle const& theInteraction,
                                   RTI::ParameterHandleValueMap* theParameterValues,
                                   RTI::UserSuppliedTag const& theUserSuppliedTag) = 0;
  virtual void _reflectAttributeValues(RTI::ObjectInstanceHandle const& theObject,
                                       RTI::AttributeHandleValueMap* theAttributeValues,
                                       RTI::UserSuppliedTag const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void removeObjectInstance(RTI::ObjectInstanceHandle theObject, RTI::VariableLengthData const&) override {
    _removeObjectInstance(theObject);
  }
  void reflectAttributeValues(RTI::ObjectInstanceHandle theObject,
                              RTI::AttributeHandleValueMap const& theAttributeValues,
                              RTI::VariableLengthData const& theUserSuppliedTag) override {
    RTI::AttributeHandleValueMap values(theAttributeValues);
    _reflectAttributeValues(theObject, &values, theUserSuppliedTag);
  }
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValueMap const& theParameterValues,
                          RTI::VariableLengthData const& theUserSuppliedTag) override {
    RTI::ParameterHandleValueMap values(theParameterValues);
    _receiveInteraction(theInteraction, &values, theUserSuppliedTag);
  }
  void attributesInScope(RTI::ObjectInstanceHandle theObject,
                         RTI::AttributeHandleSet const& theAttributes) override {
    _attributesInScope(theObject, std::auto_ptr<RTI::AttributeHandleSet>(new RTI::AttributeHandleSet(theAttributes)));
  }
  void attributesOutOfScope(RTI::ObjectInstanceHandle theObject,
                            RTI::AttributeHandleSet const& theAttributes) override {
    _attributesOutOfScope(theObject,
                          std::auto_ptr<RTI::AttributeHandleSet>(new RTI::AttributeHandleSet(theAttributes)));
  }
  void federationSynchronized(std::wstring const& label) override { _federationSynchronized(label); }
};

#pragma GCC diagnostic pop
