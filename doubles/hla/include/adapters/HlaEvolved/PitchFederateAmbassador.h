// The RTI adapter of RTI kind 3 (IEEE 1516-2010): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines (BaseFederateAmbassador1516.h
// holds the callbacks the IEEE 1516 kinds share). The callbacks have the standard's signatures:
// each form of a callback (receive order, time stamped, time stamped with a retraction handle)
// reaches the same method, so that an update or interaction sent with a time stamp is not lost
// on a time-constrained federate. Built against our API header (doubles/hla/include/rti1516e)
// or a real RTI's.
#pragma once

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

#include "BaseFederateAmbassador1516.h"

// Turns the many callback forms of the IEEE 1516-2010 API into a small set of underscore methods
// that a derived federate ambassador implements. The struct hands the rti1516e types to the shared
// base template, and the class after it overrides the callbacks whose signatures are particular to
// this edition. Control runs from the RTI into an override, which drops the arguments the federate
// does not take and calls the underscore method directly. No state is kept and nothing is queued,
// so the federate's code runs inside the RTI's callback and an exception it throws travels back
// through the override.
struct Rti1516eAdapterTypes {
  typedef rti1516e::NullFederateAmbassador Null;
  typedef rti1516e::ObjectInstanceHandle ObjectInstanceHandle;
  typedef rti1516e::ObjectClassHandle ObjectClassHandle;
  typedef rti1516e::LogicalTime LogicalTime;
  typedef rti1516e::VariableLengthData VariableLengthData;
  // The same type as VariableLengthData here. The separate alias is needed because the kind 1
  // adapter fills it with a type of its own, UserSuppliedTag.
  typedef rti1516e::VariableLengthData Tag;
  // This edition's name has "Point" in it, unlike the type in the kind 1 and kind 4 adapters. The
  // alias gives the shared template one name for all of them.
  typedef rti1516e::SynchronizationPointFailureReason SyncFailureReason;
};

// Stays abstract until a derived class defines the pure virtual methods with exactly these
// parameter types. The override keyword on each forwarder makes a signature that differs from the
// API header's a compile error; without it the method would become an unrelated overload that the
// RTI never calls.
class BaseFederateAmbassador : public BaseFederateAmbassador1516<Rti1516eAdapterTypes> {
 public:
  // The shared three-argument discovery stays visible beside the one with the producer.
  using BaseFederateAmbassador1516<Rti1516eAdapterTypes>::discoverObjectInstance;

  // ---- what the generated federate defines ----
  virtual void _attributesInScope(rti1516e::ObjectInstanceHandle const& theObject,
                                  rti1516e::AttributeHandleSet const& theAttributes) = 0;
  // The handle comes by const reference and the set stays the caller's. The kind 4 adapter takes
  // the handle by value and kind 1 gives the set away in an auto_ptr, so a definition written for
  // either does not override this one.
  virtual void _attributesOutOfScope(rti1516e::ObjectInstanceHandle const& theObject,
                                     rti1516e::AttributeHandleSet const& theAttributes) = 0;
  // Reached from three receiveInteraction overloads. It has no time parameter, so the federate
  // cannot tell from the call whether the interaction was time stamped.
  virtual void _receiveInteraction(rti1516e::InteractionClassHandle const& theInteraction,
                                   rti1516e::ParameterHandleValueMap const& theParameterValues,
                                   rti1516e::VariableLengthData const& theUserSuppliedTag) = 0;
  // The map and the tag are the caller's own objects, passed on by reference without a copy. An
  // implementation that needs the values after it returns has to copy them.
  virtual void _reflectAttributeValues(rti1516e::ObjectInstanceHandle const& theObject,
                                       rti1516e::AttributeHandleValueMap const& theAttributeValues,
                                       rti1516e::VariableLengthData const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName, rti1516e::FederateHandle) override {
    // The last argument, the handle of the producing federate, is dropped because the underscore
    // method takes three values only.
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    // The tag is dropped here as well as the order, while the reflect and receive forwarders pass
    // their tag on.
    _removeObjectInstance(theObject);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    // The time stamp is dropped, so the federate handles the removal when the callback arrives,
    // just as it does a receive-order one.
    _removeObjectInstance(theObject);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo) override {
    // Without the retraction handle the federate has nothing to match a later retraction request
    // against, so it has to treat the removal as final.
    _removeObjectInstance(theObject);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::SupplementalReflectInfo) override {
    // Receive-order form: the RTI calls it for an update that carries no time stamp for this
    // federate.
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    // Time-stamped form. An update stamped 12 reaches the federate with the same three arguments
    // as an unstamped one; a federate that needs the 12 would need another parameter on the
    // underscore method.
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    // Each overload has to be forwarded on its own, because the RTI picks one form per message. If
    // this one were removed, updates delivered with a retraction handle would no longer reach the
    // federate's method.
    _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::SupplementalReceiveInfo) override {
    // Both order arguments and the transport are dropped in the interaction forwarders, so a
    // federate's handler cannot depend on how a message was sent.
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    // Sent order, time and received order go unused; the parameter values and the tag are passed
    // on as they came.
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType,
                          rti1516e::TransportationType, rti1516e::LogicalTime const&, rti1516e::OrderType,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    // Must call the same method as the two forms above, so that one handler sees every interaction
    // whichever way the RTI delivers it.
    _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
  }
  void attributesInScope(rti1516e::ObjectInstanceHandle theObject,
                         rti1516e::AttributeHandleSet const& theAttributes) override {
    _attributesInScope(theObject, theAttributes);
  }
  void attributesOutOfScope(rti1516e::ObjectInstanceHandle theObject,
                            rti1516e::AttributeHandleSet const& theAttributes) override {
    // Mirrors attributesInScope: the set names only the attributes this callback is about, and
    // keeping track of the current scope is left to the federate.
    _attributesOutOfScope(theObject, theAttributes);
  }
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
    // The dropped set names the federates that failed to synchronise. The federate is therefore
    // told that the label is synchronised even when that set is not empty.
    _federationSynchronized(label);
  }
};
