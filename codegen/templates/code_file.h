// The fixed text of the code file "<N>_code.cpp" (codegen/files/gen_code.cpp): its globals, the
// engine clock's set-up and the bodies of Scenario, the point conditions and the fact loading.
#pragma once

// Holds the pieces of C++ text from which a generated code file is put together, with @name@ slots
// for the values that vary. Many pieces are not complete on their own: a head opens a function and
// its switch, case pieces fill it, and a tail closes both. A head therefore needs the tail that
// matches its nesting and return type, or the generated braces no longer balance.
constexpr const char kCodeAcfFile[] = R"gen(char* getAcfFile() { return (char*)"@path@"; }
)gen";

constexpr const char kCodeBlankLine[] = R"(

)";

constexpr const char kCodeHeaderInclude[] = R"(#include "./@header@"

)";

constexpr const char kCodeNewLine[] = R"(
)";

constexpr const char kCodeArrayInclude[] = R"(#include "array.cpp"


)";

// The colours and the rest of the code file's defines, after the user code macros.
constexpr const char kCodeDefines[] = R"(#define clBlack 0x00000000 


)";

constexpr const char kCodeGlobals[] = R"(OpenGlLib* ogl_draw = NULL;
extern OpenGlLib* hmi_draw;
extern Preferences& prefs;
)";

constexpr const char kCodeHmiAlias[] = R"(extern AllSprites s;    // deprecated
extern AllSprites& hmi; // alias of s
)";

constexpr const char kCodeCigiGlobal[] = R"(extern AllCigiPkt cigi; 
)";

constexpr const char kCodeLanGlobal[] = R"(extern AllLanSck lan; 
)";

constexpr const char kCodeRuntimeSetupHead[] = R"(
//**********************************
void runtimeSetup(Cv_RTC* cv_rtc)
{
)";

// The step is derived from the rate, so setClockFreq must come first; a rate of 50 gives 0.02. The
// 1.0 keeps the division in floating point.
constexpr const char kCodeSyncClock[] = R"(   cv_rtc->options.asynchronous = 0;
   cv_rtc->setClockFreq(@freq@);
   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());
)";

// Here the step has its own slot and does not follow from the rate.
constexpr const char kCodeAsyncClock[] = R"(   cv_rtc->options.asynchronous = 1;
   cv_rtc->setClockFreq(@freq@);
   cv_rtc->setIntegrationTime(@step@);
)";

// The leading brace closes runtimeSetup, so this piece must follow the clock lines.
constexpr const char kCodeWorldCoord[] = R"(}

//**********************************
int worldCoordType() { return @coord@; }


)";

constexpr const char kCodeCondHead[] = R"(//**********************************
int Ent_PntDef::cond()
{
  switch (sel_func) {
)";

constexpr const char kCodeCondTailAcceptHead[] = R"(  }
  return false;
}

//**********************************
int Ent_PntDef::accept(void* param)
{
  (void) param; 
  switch (sel_func) {
)";

// A sel_func without a case is accepted, whereas cond() answers false for it.
constexpr const char kCodeAcceptTail[] = R"(  }
  return true;
}


)";

// Both phase blocks are closed here, so text added after this piece runs in every phase and cannot
// use ent.
constexpr const char kCodeScenarioInitHead[] = R"(

//**********************************
int Scenario::init(int _phase, MData* _mdata)
{
  if (_phase == CLEAN) {
  }
  if (_phase == DEL_ENTITY) {
     Entity* ent = _udata(Entity); 
     (void) ent; 
  }

)";

constexpr const char kCodeScenarioInitSwitch[] = R"(  
//Scenario specific init code
   switch (getId()) {
)";

constexpr const char kCodeRoadCost[] = R"(        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(@name@_RoadCostFunc);
)";

constexpr const char kCodeCaseEnd[] = R"(     } break;
)";

constexpr const char kCodeSwitchReturnZero[] = R"(  }
  return 0;
}
)";

constexpr const char kCodeScenarioDrawHead[] = R"(

//**********************************
void Scenario::draw(int _phase)
{
  (void) _phase; 
  //Scenario specific 3D code
   switch (getId()) {
)";

constexpr const char kCodeSwitchEnd[] = R"(  }
}
)";

constexpr const char kCodeDrawExtras[] = R"(

//**********************************
void Scenario::drawExtras()
{
   features.draw(ogl_draw);
}
)";

constexpr const char kCodeScenarioTicHead[] = R"(

//**********************************
int Scenario::tic()
{
  switch (getId()) {
)";

constexpr const char kCodeScenarioTicTail[] = R"(  }
  return AGAIN;
}
)";

constexpr const char kCodeScenarioReactHead[] = R"(

//**********************************
int Scenario::react(Event* _event)
{
  (void) _event; 
  switch (getId()) {
)";

// Each event gets a separate if, not an else branch, so two blocks with the same name both run.
constexpr const char kCodeEventHead[] = R"(     if (SAMESTR(_event->name, "@name@")) {
        setEvent(_event);
)";

constexpr const char kCodeEventEnd[] = R"(     }
)";

constexpr const char kCodeScenarioFactsHead[] = R"(

//**********************************
void Scenario::loadFacts()
{
  switch (getId()) {
)";

// A nonzero copied replaces the object's own id: with id 12 and copied 5, case 5 supplies the
// facts.
constexpr const char kCodePlayerFactsHead[] = R"(

//**********************************
void Player::loadFacts()
{
  
//Player specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

constexpr const char kCodeIdSwitch[] = R"(        switch (_id) {
)";

// Closes the player's case, the id switch and the scenario's case together, which leaves room for
// one player per scenario case.
constexpr const char kCodePlayerCaseEnd[] = R"(       } break;
        }
     } break;
)";

constexpr const char kCodeFactsTail[] = R"(
  }
}
)";

constexpr const char kCodeEntityFactsHead[] = R"(

//**********************************
void Entity::loadFacts()
{
  
//Entity specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

// Closes one entity's case only, so more can follow before kCodeScenarioCaseEnd ends the id
// switch.
constexpr const char kCodeEntityCaseEnd[] = R"(       } break;
)";

constexpr const char kCodeScenarioCaseEnd[] = R"(        }
     } break;
)";

// The brace gives each case its own scope, so declarations in one do not clash with another's.
constexpr const char kCodeCaseHead[] = R"(@indent@case @id@: {  // ****************************** @name@ ******************************
)";

// The text lands inside a string literal and must arrive already escaped; value and base are
// pasted as bare expressions.
constexpr const char kCodeFactLine[] = R"(@indent@genAddFact(fbase, "@text@", @value@, @base@);
)";
