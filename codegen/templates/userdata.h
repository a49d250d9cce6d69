// The user-data accessors' text (families/gen_userdata.cpp): the setters, setDefault,
// setUserData and update of a generated class (cls) whose variables declare annotated members
// (name: the member, setter: its setter, type: its C type).
#pragma once

// ---- Setters ----------------------------------------------------------------------------------

// param: "const char*" for a text member, "<type>&" for a nested one, else the type.
constexpr const char kSetterDecl[] = R"(     void @setter@(@param@);
)";

constexpr const char kSettersHead[] = R"(//*******************************
)";

// body: what the setter does with _data.
constexpr const char kSetter[] = R"(inline void @cls@::@setter@(@param@ _data) { @body@ }
)";

// ---- setDefault -------------------------------------------------------------------------------

constexpr const char kSetDefaultHead[] = R"(// *************************************************
void @cls@::setDefault()
{
)";

// A component's or data model's base class (base) first.
constexpr const char kSetDefaultParent[] = R"(   // Setup parent
   @base@::setDefault();
)";

// access: "->" for a pointer member, else ".".
constexpr const char kMemberSetDefault[] = R"(   @name@@access@setDefault();
)";

constexpr const char kDefaultAssign[] = R"(   @name@ = @value@;
)";

constexpr const char kDefaultAssignSpaced[] = R"(   @name@ = @value@; 
)";

constexpr const char kDefaultSetterCall[] = R"(   @setter@(@value@); 
)";

constexpr const char kDefaultSetText[] = R"(   genSetText(@name@, @value@); 
)";

// The end of setDefault and of every other accessor body that closes the same way.
constexpr const char kSetDefaultEnd[] = R"(}

)";

// ---- setUserData ------------------------------------------------------------------------------

// object: the object's name (the interface the setup holds); parent: kSetUserDataParent or "";
// data: kSetUserDataLocal when there are members.
constexpr const char kSetUserDataHead[] = R"(// *************************************************
void @cls@::setUserData(UsrInterface* setup)
{
   if (!setup) return;
@parent@   // Setup local
   CInterface* intfc = setup->get("@object@");
   if (!intfc) { 
      printf("Error @object@::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
@data@)";

constexpr const char kSetUserDataParent[] = R"(   // Setup parent
   @base@::setUserData(setup);
)";

constexpr const char kSetUserDataLocal[] = R"(   const char* _data =NULL;
)";

constexpr const char kMemberSetUserData[] = R"(   @name@@access@setUserData(intfc->getUsrInterface("@name@"));
)";

// An enumerated member: its value read, then a line per entry (action: the setter call or the
// assignment of the entry's value).
constexpr const char kEnumGetValue[] = R"(   _data = intfc->getValue("@name@");
)";

constexpr const char kEnumEntryTake[] = R"(     if (strEqual(_data, "@label@")) @action@; // @label@
)";

// Any other member: its value read and taken (take: the statement and the blanks around it).
constexpr const char kGetValue[] = R"(   _data = intfc->getValue("@name@"); @take@
)";

constexpr const char kUserSetDataCall[] = R"(
   userSetData();
)";

constexpr const char kSetUserDataEnd[] = R"(
   // Put below user code to wrap-up settings

}

)";

// ---- update -----------------------------------------------------------------------------------

// runtime: the engine class the object derives from; parent: kUpdateParent or ""; start: the
// name the update starts with.
constexpr const char kUpdateHead[] = R"(// *************************************************
void @cls@::update(const char* ifc)
{ 
@parent@   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      @runtime@::push(TT_NestedIfc, ifc);
   } 
   startUpdate("@start@"); 

)";

constexpr const char kUpdateParent[] = R"(   // Update parent
   @base@::update(ifc);

)";

constexpr const char kMemberUpdate[] = R"(   @name@@access@update("@name@");
)";

// An enumerated member: the text cleared, a line per entry (test: the entry's condition), the
// text sent when one matched.
constexpr const char kEnumUpdateHead[] = R"(   CLRSTR(_data); 
)";

constexpr const char kEnumUpdateEntry[] = R"(     if (@test@) snprintf(_data, NAME_SIZE, "%s", "@label@");
)";

constexpr const char kEnumUpdateEnd[] = R"(     if (GOTSTR(_data)) @runtime@::update("@name@", _data); 

)";

// Any other member (value: the text of its value).
constexpr const char kValueUpdate[] = R"(   @runtime@::update("@name@", @value@); 
)";

constexpr const char kUpdateEnd[] = R"(
   endUpdate();
}

)";
