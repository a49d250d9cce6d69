// The fixed text of the three per-entry pieces of every IEEE 1516 ambassador: the update
// request of the subscribers (`requestUpdates`), and the routing of received interactions and
// reflected attributes to the engine's federation items.
#pragma once

namespace hla1516tpl {

constexpr const char kRequestSet[] = R"(   AttributeHandleSet _subscribeAttributes;
)";

constexpr const char kRequestTag[] = R"(   @tag@ theUserSuppliedTag(0,0);

)";

constexpr const char kRequestClear[] = R"(   _subscribeAttributes.clear();
)";

constexpr const char kRequestInsert[] = R"(   _subscribeAttributes.insert(@holder@.@member@);
)";

constexpr const char kRequestCall[] = R"(
   if (_subscribeAttributes.size()) 
      cv_amb->_rtiAmbassador->requestAttributeValueUpdate(@holder@.Id, _subscribeAttributes, theUserSuppliedTag);

)";

// A received value handed to the item that subscribes to the entry.
constexpr const char kRouteSubscribe[] = R"(@indent@cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)&(@value@)); // @name@ -> @itemName@
)";

constexpr const char kReceiveGuard[] = R"(  if (cv_rtc->getSimMode() != RTC_Started && cv_rtc->getSimMode() != RTC_Paused) return;
)";

constexpr const char kReceiveElse[] = R"(   else )";

constexpr const char kReceiveClass[] = R"(   if (theInteraction == @holder@.Id) { // @cls@
)";

constexpr const char kReceiveLoop[] = R"(     for (ParameterHandleValueMap::const_iterator i = theParameterValues@acc@begin(); i != theParameterValues@acc@end(); ++i) {
)";

constexpr const char kReceiveParameter[] = R"(         if (i->first == @holder@.@member@) {
)";

constexpr const char kReceiveParameterNote[] = R"(printf("-> Interaction: @cls@::@parameter@\n");
)";

constexpr const char kReceiveParameterEnd[] = R"(         }
)";

constexpr const char kReceiveLoopEnd[] = R"(     }
)";

constexpr const char kReceiveClassEnd[] = R"(   }
)";

constexpr const char kReflectGuard[] = R"(   if (cv_rtc->getSimMode() != RTC_Started) return;
   ObjInstDesc* desc = cv_amb->getDesc(theObject); 
   if (!desc) return;
   try { 
)";

constexpr const char kReflectClass[] = R"(     // @cls@ ?
     if (desc->objectClass == @holder@.Id) {
        int @counter@ = 0;
)";

constexpr const char kReflectFocus[] = R"(        cv_rtc->networks->feditems.focusOn(@item@, @entry@, (void*)&theObject); // @cls@ -> @itemName@
)";

constexpr const char kReflectLoopPitch[] = R"(        for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); i != theAttributeValues->end(); ++i) {
)";

constexpr const char kReflectLoop[] = R"(        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {
)";

constexpr const char kReflectElse[] = R"(            else
)";

constexpr const char kReflectAttribute[] = R"(            if (i->first == @holder@.@member@) {
)";

constexpr const char kReflectAttributeNote[] = R"(printf("-> h(%d) ReflectAttribute: @cls@::@attribute@\n", @handle@);
)";

constexpr const char kReflectAttributeEnd[] = R"(               @counter@++;
            }  
)";

constexpr const char kReflectEmptyLoop[] = R"(          break; // avoid waiting time in an empty loop!  
)";

constexpr const char kReflectLoopEnd[] = R"(        }  
)";

constexpr const char kReflectClassTag[] = R"(        if (@counter@) cv_rtc->networks->feditems.subscribe(@item@, @entry@, (void*)&(theUserSuppliedTag)); // @cls@ -> @itemName@
)";

constexpr const char kReflectClassEnd[] = R"(     }  
)";

constexpr const char kReflectCatchPitch[] = R"(
      } catch (RTI::exception &e) { std::wcerr << e.what() << endl; } 
)";

constexpr const char kReflectCatchMak[] = R"(   } catch (exception &e) { std::wcerr << e.what() << endl; } 
)";

constexpr const char kReflectCatchEvolved[] = R"(
      } catch (rti1516e::Exception &e) { wcerr << e.what() << endl; } 
)";

}  // namespace hla1516tpl
