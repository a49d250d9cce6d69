// The bodies of the HLA 1.3 ambassador's reception and reflection callbacks and of its
// requestUpdates (RTI kinds 2, 7 and 5). Each received value goes to the engine's
// federation-item dispatcher with the id of the subscriber item that holds the entry (item) and
// that item's own entry id (entry); names in comments are the entry's and the item's.
#pragma once

// ---- _receiveInteraction -----------------------------------------------------------------------

constexpr const char kHla13ExReceiveHead[] = R"(  if (cv_rtc->getSimMode() != RTC_Started && cv_rtc->getSimMode() != RTC_Paused) return;
)";
// A subscribed interaction (chained to the one before by else), with its parameters' blocks and
// the tag's dispatch.
constexpr const char kHla13ExReceiveInteraction[] = R"(@else@   if (theInteraction == @member@.Id) { // @name@
     for (unsigned int i=0; i < theParameters.size(); ++i) {
@parameters@     }
@tag@   }
)";
constexpr const char kHla13ExElse[] = "   else ";
// holder is the kind's value class; trace holds the traced entry's line.
constexpr const char kHla13ExReceiveParameter[] = R"(         if (theParameters.getHandle(i) == @member@.@id@) {
            RTI::ULong length;
            @holder@ item(theParameters.getValuePointer(i,length));
            item.setSize(length);
@trace@            cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)&item); // @name@ -> @itemName@
         }
)";
// The class's and the parameter's names in a printf format.
constexpr const char kHla13ExReceiveTrace[] = R"(printf("-> Interaction: @class@::@name@\n");
)";
constexpr const char kHla13ExReceiveTag[] =
    "     cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)theTag); // @name@ -> @itemName@\n";

// ---- _reflectAttributeValues -------------------------------------------------------------------

// The class the instance was discovered as: no call of the RTI inside its callback. HLA 1.3
// exceptions derive from RTI::Exception, which carries its text in _reason.
constexpr const char kHla13ExReflect[] = R"(   if (cv_rtc->getSimMode() != RTC_Started) return;
   ObjInstDesc* _desc = getDesc(theObject);
   RTI::ObjectClassHandle _theClass = _desc? _desc->objectClass: 0;
   (void) _theClass;
   try { 
@classes@   } catch (RTI::Exception &e) { std::cerr << e._reason << std::endl; } 
)";
// A subscribed object class: counter counts its reflected attributes; the tag is dispatched
// when there are any.
constexpr const char kHla13ExReflectClass[] = R"(     // @name@ ?
     if (_theClass == @member@.Id) {
        int @counter@ = 0;
        cv_rtc->networks->feditems.focusOn(@item@, @entry@, (void*)&theObject); // @name@ -> @itemName@
        for (unsigned int i=0; i < theAttributes.size(); ++i) {
@attributes@        }
        if (@counter@) cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)theTag); // @name@ -> @itemName@
     }
)";
// A subscribed attribute, chained to the one before by else.
constexpr const char kHla13ExReflectElse[] = "            else\n";
constexpr const char kHla13ExReflectAttribute[] = R"(            if (theAttributes.getHandle(i) == @member@.@id@) {
               RTI::ULong length;
               @holder@ item(theAttributes.getValuePointer(i,length));
               item.setSize(length);
@trace@               cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)&item); // @name@ -> @itemName@
               @counter@++;
            }
)";
// The class's and the attribute's names in a printf format.
constexpr const char kHla13ExReflectTrace[] = R"(printf("-> h(%d) ReflectAttribute: @class@::@name@\n", (int)theObject);
)";

// ---- requestUpdates ----------------------------------------------------------------------------

constexpr const char kHla13ExRequestHead[] = R"(   RTI::AttributeHandleSet* _subscribeAttributes;

)";
// A subscriber item's set: n its entry count, adds its attributes' lines, request the request
// when there are any. Each item's set is its own: the next item's would otherwise replace it
// undeleted.
constexpr const char kHla13ExRequestItem[] = R"(
   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(@n@);
@adds@@request@   delete _subscribeAttributes;
)";
constexpr const char kHla13ExRequestAdd[] = "   _subscribeAttributes->add(@member@.@id@);\n";
constexpr const char kHla13ExRequest[] = R"(
   if (_subscribeAttributes->size()) 
      cv_amb->_rtiAmbassador.requestClassAttributeValueUpdate(@member@.Id, *_subscribeAttributes);

)";
