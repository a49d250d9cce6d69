// The fixed text of the three per-entry pieces of every IEEE 1516 ambassador: the update
// request of the subscribers (`requestUpdates`), and the routing of received interactions and
// reflected attributes to the engine's federation items.
#pragma once

namespace hla1516tpl {

constexpr const char kRequestSet[] = R"(   AttributeHandleSet _subscribeAttributes;
)";

constexpr const char kRequestClear[] = R"(   _subscribeAttributes.clear();
)";

constexpr const char kRequestInsert[] = R"(   _subscribeAttributes.insert(@name@.@name2@);
)";

constexpr const char kRequestCall[] = R"(
   if (_subscribeAttributes.size()) 
      cv_amb->_rtiAmbassador->requestAttributeValueUpdate(@name@.Id, _subscribeAttributes, theUserSuppliedTag);

)";

constexpr const char kReceiveGuard[] = R"(  if (cv_rtc->getSimMode() != RTC_Started && cv_rtc->getSimMode() != RTC_Paused) return;
)";

constexpr const char kReceiveElse[] = R"(   else )";

constexpr const char kReceiveClass[] = R"(   if (theInteraction == @h@.Id) { // @name@
)";

constexpr const char kReceiveLoop[] = R"(     for (ParameterHandleValueMap::const_iterator i = theParameterValues@acc@begin(); i != theParameterValues@acc@end(); ++i) {
)";

constexpr const char kReceiveParameter[] = R"(         if (i->first == @h@.@name@) {
)";

constexpr const char kReceiveParameterNote[] = R"(printf("-> Interaction: @name@::@name2@\n");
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

constexpr const char kReflectClass[] = R"(     // @name@ ?
     if (desc->objectClass == @h@.Id) {
        int @counter@ = 0;
)";

constexpr const char kReflectFocus[] = R"(        cv_rtc->networks->feditems.focusOn(@id@, @id2@, (void*)&theObject); // @name@ -> @name2@
)";

constexpr const char kReflectLoopPitch[] = R"(        for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); i != theAttributeValues->end(); ++i) {
)";

constexpr const char kReflectLoop[] = R"(        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {
)";

constexpr const char kReflectElse[] = R"(            else
)";

constexpr const char kReflectAttribute[] = R"(            if (i->first == @h@.@name@) {
)";

constexpr const char kReflectAttributeNote[] = R"(printf("-> h(%d) ReflectAttribute: @name@::@name2@\n", @theObject@);
)";

constexpr const char kReflectAttributeEnd[] = R"(               @counter@++;
            }  
)";

constexpr const char kReflectEmptyLoop[] = R"(          break; // avoid waiting time in an empty loop!  
)";

constexpr const char kReflectLoopEnd[] = R"(        }  
)";

constexpr const char kReflectClassTag[] = R"(        if (@counter@) cv_rtc->networks->feditems.subscribe(@id@, @id2@, (void*)&(theUserSuppliedTag)); // @name@ -> @name2@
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
