// The default texts of a federation item's code sections and of its entries' sections: what
// the generated federate offers at each place, with a working skeleton. Texts grow with the
// names they hold (qualified and data-model names have no fixed limit here).
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/temp_strings.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/hla_def.h"
#include "networks/net_box.h"

namespace {

// Callers build their text in a local std::string that ends with the call, so the characters move
// into a buffer from strGetNew whose pointer can be returned. The length passed leaves out the
// terminator while size() + 1 bytes are copied, so this relies on strGetNew reserving room for the
// closing zero.
const char* tempCopy(const std::string& t) {
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}

// The lines, each ended by a line feed.
std::string lines(std::initializer_list<const char*> list) {
  // An empty string in the list yields a blank line: {"a", ""} becomes "a", a line feed and a
  // second line feed. This is why many texts below end their list with "".
  std::string out;
  for (const char* l : list) (out += l) += '\n';
  return out;
}

}  // namespace

// Each line of this text is a comment, so a section left at its default adds no statement to the
// generated federate.
const char* FedItem::defaultRegisterCode() {
  return tempCopy(lines({"// Called when a new Entity is created.",
                         "// check entity and NULL it to avoid publishing:",
                         "// if (entity->... != ...) entity = NULL;", ""}));
}

// Unlike the register text, this one holds live statements, and their order counts. The '~' part
// is dealt with before the ':' split, profile is taken before objectInstanceName is overwritten
// with its second part, and findExternal then gets the name that both steps left. The entry is not
// used.
const char* FedItem::defaultDiscoverCode(SomEntry*) {
  return tempCopy(lines({"// Code to react at the Object Discovering Event",
                         "// You can use the following variables:",
                         "// - ObjectInstanceHandle& theObject;",
                         "// - ObjectClassHandle& theObjectClass;",
                         "// - wstring& theObjectInstanceName; (char* in 1.3)",
                         "// - char* objectInstanceName; (same as above)",
                         "",
                         "   if (strFind(\"~{\", objectInstanceName)) {",
                         "      objectInstanceName = strEndAt(objectInstanceName, '~');",
                         "   }",
                         "  if (strFind(\":\", objectInstanceName)) {",
                         "      profile = strExtract(objectInstanceName, 1, ':'); ",
                         "      objectInstanceName = strExtract(objectInstanceName, 2, ':');",
                         "  }",
                         "   entity = findExternal(objectInstanceName); "}));
}

const char* FedItem::defaultRemoveCode(SomEntry*) {
  std::string t = lines({"// Code to react at the Object Removal Event",
                         "// You can use the following variables:",
                         "// - Entity* entity; // if paired with Object",
                         "// - ObjectInstanceHandle& theObject;", "",
                         "   del(entity); // from used_list"});
  // Only a paired item's text goes on to call remove() on the entity; for the others the text ends
  // with del(entity).
  if (paired) t += "   if (entity) entity->remove(); // from scenario\n";
  return tempCopy(t);
}

// Only direction 0 has a user interface text; any other direction gets an empty string, not null.
// The GOTSTR block holds nothing but comments, so it has no effect until the user fills it in.
const char* FedItem::defaultVariablesCode(SomEntry*) {
  if (direction != 0) return tempCopy("");
  return tempCopy(lines({"// use the \"value\" string variable",
                         "// to get the value entered by the user", "// using the Interface. ",
                         "", "  if (GOTSTR(value)) {", "     // float foo;",
                         "   // \"foo\" <- (&foo, sizeof(float));", "  }"}));
}

// Writes into the entry's own Code section, starting from the stored text, so earlier user code is
// kept and extra goes behind it. A second call with the same extra therefore starts from the
// result of the first and appends once more.
void FedItem::defaultEntryCode(SomEntry* e, const char* extra) {
  if (!e) return;
  CodeItem& code = e->sections[SomEntry::Code];
  // The engine build has no default text: it starts from the stored text or an empty one.
  std::string t = code.text && code.text[0] ? code.text
                  : netBuild().buildsFromCode() ? defaultVariablesCode(e)
                  : "";
  // The extra text is appended as it is, with no line break put in between, so it has to bring its
  // own. A null extra adds nothing, but the text is still stored, which turns a default into the
  // entry's own text.
  t += extra ? extra : "";
  std::string copy = t;
  // The string passed here is separate from code.text, so setText can release or replace the old
  // text while it reads its argument.
  code.setText(copy.data(), nullptr);
}

const char* FedItem::defaultPublishCode(SomEntry*) {
  // This narrower case has to come before the plain direction test below, which would otherwise
  // take it as well. It differs by offering useRegion next to useTime.
  if (kind == 1 && direction == 0)
    return tempCopy(lines({"// Set useTime and useRegion to true/false ",
                           "// Set _userTime = 1.234; // time in seconds",
                           "// Set _userTag = constructTag(\"string\");", "",
                           "   useTime = false; ", "   useRegion = false; ", ""}));
  if (direction == 0)
    return tempCopy(lines({"// Set useTime to true/false to add _userTime",
                           "// Set _userTime = 1.234; // time in seconds",
                           "// Set _userTag = constructTag(\"string\");", "",
                           "   useTime = false; ", ""}));
  // From here on the direction is not 0, and both texts are a single comment line, so no
  // assignment to useTime or useRegion reaches the generated code.
  if (kind == 1) return tempCopy(lines({"// No parameter here - not used", ""}));
  return tempCopy(lines({"// No parameter here - not used;", ""}));
}

const char* FedItem::defaultDataCode() {
  return tempCopy(lines({"// Declare here your private federate data",
                         "// If you use a DataModel, dmodel-> and/or rti_data. is already defined",
                         ""}));
}

const char* FedItem::defaultCallbackCode() {
  // Each case has its own braces, because several of them declare a variable named ent and would
  // clash in a shared scope. The (void) ent lines keep an unfilled case from drawing an unused
  // variable warning.
  std::string t = lines({"// Callback part",
                         "// function udata() (returning void*) can be used.",
                         "",
                         "switch (_phase) {",
                         "",
                         "  case INIT: {  // Note that scenario is not created yet!",
                         "  } break;",
                         "",
                         "  case RESET: {",
                         "  } break;",
                         "",
                         "  case CLEAN: {",
                         "  } break;",
                         "",
                         "  case ADD_ENTITY: {",
                         "      Entity* ent = _udata(Entity);",
                         "      (void) ent;",
                         "  } break;",
                         "",
                         "  case DEL_ENTITY: {",
                         "      Entity* ent = _udata(Entity);",
                         "      (void) ent;",
                         "  } break;",
                         "",
                         "  case ENTITY_FOCUS: {",
                         "      Entity* ent = _udata(Entity);",
                         "      (void) ent;",
                         "  } break;",
                         "",
                         "  case ENTITY_UNFOCUS: {",
                         "     Entity* ent = _udata(Entity);",
                         "     (void) ent;",
                         "  } break;",
                         "",
                         "  case SNAPSHOT: {",
                         "  } break;",
                         "",
                         "  case RESTORE: {",
                         "  } break;",
                         "",
                         "  case REBUILD: {",
                         "  } break;",
                         "}"});
  // The marker "RESET: {" stands exactly once in the text above and has to stay there, spelled the
  // same, for the insertion to find its place. The inserted text begins with a line feed, so
  // dmodel = NULL; gets its own line within that case. Only kind 0 with direction 0 and a data
  // model name needs it.
  if (direction == 0 && kind == 0 && !dataModelName.empty())
    return strInsertAfter("\n     dmodel = NULL;", t.c_str(), "RESET: {", 0);
  return tempCopy(t);
}

// Builds the text in two parts: head is the help written as comments, chosen by direction and
// entry kind, and tail is an optional skeleton of working code. They are joined only at the end. A
// null entry gives an empty text.
const char* FedItem::defaultReflectCode(SomEntry* e) {
  if (!e) return tempCopy("");
  const bool model = !dataModelName.empty();
  const bool mom = isMomName(e->scope.c_str());
  std::string head, tail;
  // Only the value 1 selects the receiving texts; every other direction falls into the sending
  // branch.
  if (direction == 1) {
    switch (e->kind) {
      case SOM_Interaction:
        head = lines({"// All parameters (if any) of the interaction have",
                      "// already been received and can be used.",
                      "// _userTag (char* 1.3; VariableLengthData 1516)", ""});
        break;
      case SOM_Parameter:
        head = lines({"// value.data() contains the received data pointer.",
                      "// value.size() contains the size of the received data.",
                      "// Use rti_data. to access associated DModRep.",
                      "// float  flt <- (float)  // receive float",
                      "// string str <- (string) // receive std::string",
                      "// char[] str <- (char*)  // receive char*",
                      "// rti_data.foo = ...;    // Evolved only",
                      "// rti_data.foo <-;       // memcpy of value", ""});
        break;
      case SOM_ObjectClass:
        head = lines({"// Use 'handle' to get instance object handle.",
                      "// All attributes of the object have",
                      "// already been updated and can be used.",
                      "// Object name: objectInstanceName",
                      "// _userTag (char* 1.3; VariableLengthData 1516)", ""});
        break;
      // Entry kinds not named above share this text. It differs from the parameter text in
      // pointing to the data through dmodel-> where a parameter uses rti_data., so the two must be
      // kept apart when edited.
      default:
        head = lines({"// value.data() contains the received data pointer.",
                      "// value.size() contains the size of the received data.",
                      "// Use dmodel-> to access associated DModRep.",
                      "// float  flt <- (float)  // receive float",
                      "// string str <- (string) // receive std::string",
                      "// char[] str <- (char*)  // receive char*",
                      "// rti_data.foo = ...;    // Evolved only.",
                      "// dmodel->foo <-;        // memcpy of value", ""});
        break;
    }
    if (mom && e->isClass()) {
      tail = lines({"", "", "// User can add his code here..."});
      if (e->kind == SOM_ObjectClass) tail += "// entity-> is normally available \n";
      // The hint has to name the variable that fits the kind: dmodel-> for an object class,
      // rti_data. for the other class entries.
      if (model)
        tail += e->kind == SOM_ObjectClass ? "// dmodel-> is set and ready to be used \n"
                                           : "// rti_data. is filled and ready to be used \n";
      tail += "\n";
    }
  } else {
    switch (e->kind) {
      case SOM_Interaction:
        head = lines({"// Return here PROCEED, CONTINUE or LEAVE",
                      "// PROCEED: sends the interaction.",
                      "// CONTINUE: send the interaction and returns here!",
                      "// LEAVE: does not send the interaction.", ""});
        break;
      case SOM_Parameter:
        head = lines({"// if parameter name is \"foo\", assign value like this:",
                      "// 1516: \"foo\" <- (float) &foo;",
                      "//       \"foo\" <- (string) foo;",
                      "//       \"foo\" =  expression; // for Evolved only",
                      "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250]",
                      "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;", ""});
        break;
      case SOM_ObjectClass:
        head = lines({"// Return here PROCEED, CONTINUE or LEAVE",
                      "// PROCEED: updates the object and leaves",
                      "// CONTINUE: updates the object and returns here",
                      "// SKIP: skip update but return here", "// LEAVE: skip update and leaves",
                      ""});
        break;
      default:
        head = lines({"// if attribute name is \"foo\", assign value like this:",
                      "// 1516: \"foo\" <- (float) &foo;",
                      "//       \"foo\" <- (string) foo;",
                      "//       \"foo\" =  expression; // for Evolved only",
                      "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250];",
                      "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;", ""});
        break;
    }
    // The report of an entity without the data model: the generated text bounds its buffer.
    auto missingModel = [this](const char* indent) {
      // The indent only aligns the emitted lines with the block they land in, as the two callers
      // nest at different depths.
      std::string t = std::string(indent) + "char str[100];\n";
      // The model name is written in now, while %s stays in the text for the federate to fill at
      // run time. For a model Foo the emitted format reads "Cannot find DataModel Foo for %s". The
      // escaped quotes become plain quotes in the generated source.
      t += std::string(indent) + "snprintf(str, sizeof str, \"Cannot find DataModel " +
           dataModelName + " for %s\", entity? entity->getName():\"???\"); \n";
      t += std::string(indent) + "cv_rtc->inform(\"HLA\", str);\n";
      return t;
    };
    if (!mom) {
      tail.clear();
    } else if (e->kind != SOM_ObjectClass) {
      tail = lines({"", "", " // get data from event or leave ", "  if (gEvent()->data) { ",
                    "     // store in rti_data the data to send "});
      // The copy from the event is offered only if the item is sent on an event and that event has
      // a name. The cast trusts that the event carries a dataModelName object, since its data
      // pointer tells nothing about the type.
      if (model && rate.hasLabel("On Event") && !eventName.empty())
        tail += "     rti_data = *(" + dataModelName + "*)gEvent()->data;\n";
      tail += lines({"     return PROCEED; ", "  }", "  else { ", "     // time tic maybe ",
                     "     // store in rti_data the data to send ", "  } ", "  return LEAVE; "});
    } else if (!pairedObjects.empty() || paired) {
      // The generated code handles one entity per call and steps ent_idx. With two entities the
      // calls return CONTINUE, CONTINUE and then LEAVE, where ent_idx goes back to 0 so that the
      // next round starts afresh. With no entities the first call leaves at once.
      tail = lines({"", "", " if (ent_idx >= getEntities().count()) { ent_idx = 0; return LEAVE; } ",
                    " else {", "    entity = getEntity(ent_idx++); "});
      if (model) {
        tail += "    dmodel = entity? (" + dataModelName + "*)entity->findDataModel(\"" +
                dataModelName + "\"): NULL;\n";
        tail += "    if (!dmodel) {\n";
        tail += missingModel("       ");
        tail += "    }\n";
      }
      tail += lines({"    // User can add his code here... ", "", "    return CONTINUE; ", " }",
                     " return PROCEED; "});
    } else {
      tail = lines({"", "", " // this part can also be called from an event.  ", " if (gEvent()) {  ",
                    "    // let's get it.  ", "    if (strEqual(gEvent()->name, \"...\")) {  ",
                    "       //Whatever* data = (Whatever*) gEvent()->data;  "});
      // The call is emitted as a comment with the entry's full name already filled in. It sits in
      // a block that compares the event name with "...", which the user replaces with a real one.
      tail += "       //registerObject((char*)\"" + e->qualifiedName +
              "\", uniq_name, entity, optional_data); \n";
      // The event is cleared before the handle walk begins. That walk works like the one over
      // entities: hdl_idx moves on one handle per call and returns to 0 together with LEAVE.
      tail += lines({"    } ", "    clearEvent(); ", " } ", "",
                     " if (hdl_idx >= getHandles().count()) { hdl_idx = 0; return LEAVE; }  ",
                     " else {  ", "   ObjectHandleData* data = getHandle(hdl_idx++); ",
                     "   entity = data->ent; "});
      if (model) {
        tail += "   dmodel = entity? (" + dataModelName + "*)entity->findDataModel(\"" +
                dataModelName + "\"): NULL; \n";
        tail += "   if (!dmodel) {\n";
        tail += missingModel("      ");
        tail += "   }\n";
        // The data model is found only on an entity: its test stands for the entity's (one
        // block, closed like the entity's).
        tail += "   // User code here to update dmodel... \n";
        tail += "   if (dmodel) {  \n";
      } else {
        tail += "   // User code here... \n";
        tail += "   if (entity) {  \n";
      }
      // The first closing brace ends the test opened just above, the second the else of the
      // hdl_idx check. A handle without an entity or data model returns SKIP, and since hdl_idx
      // has already moved on, the next call takes the following handle.
      tail += lines({"     // ...  ", "     return CONTINUE; ", "   }  ",
                     "   else return SKIP; // do not send ", " }  ", " return PROCEED; "});
    }
  }
  if (tail.empty()) return tempCopy(head);
  // Both arguments are locals that end with this call, so the result has to be a text of
  // strInsert's own.
  return strInsert(tail.c_str(), head.c_str(), "// ", 1);
}
