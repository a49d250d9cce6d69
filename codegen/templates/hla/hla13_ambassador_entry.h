// The HLA 1.3 federate ambassador's instance list bodies (BaseSom), the seven entry points the
// engine calls (CorvaneAmbassadorInit ... Exit), the constructor and the small helpers, all in
// the interface file.
#pragma once

// ---- BaseSom -----------------------------------------------------------------------------------

constexpr const char kHla13AmbBaseSomBodies[] = R"(//**********************************
void BaseSom::release()
{
   for (int i=0; i<list.nbElem(); i++) {
      cv_amb->_rtiAmbassador.deleteObjectInstance(list[i]->hdl, 0);
   }
   clean();
}

//**********************************
int BaseSom::has(RTI::ObjectHandle& ohdl)
{
   for (int i=0; i<list.nbElem(); i++) {
      if (list[i]->hdl == ohdl) return 1;
   }
   return 0;
}

//**********************************
int BaseSom::del(RTI::ObjectHandle& ohdl)
{
   cv_amb->del(ohdl);
   for (int i=0; i<list.nbElem(); i++) {
      if (list[i]->hdl == ohdl) {
         list.delElem(i, MDELETE);
         return 1;
      }
   }
   return 0;
}

//**********************************
RTI::ObjectHandle& BaseSom::pair(RTI::ObjectHandle ohdl, Cv_Entity* ent, void* ptr)
{
   for (int i=0; i<list.nbElem(); i++) {
      if (list[i]->hdl == ohdl) {
         list[i]->ent = ent;
         printf("Pairing update, Handle(%d) -> %s\n", (int)ohdl, ent? ent->getName(): "Null");
         return list[i]->hdl;
      }
   }
   ObjectHandleData* data = new ObjectHandleData;
   data->hdl = ohdl;
   data->ent = ent;
   data->ptr = ptr;
   list.addElem(data, MULTIPLE);
   last = list.nbElem()-1;
   if (ent) printf("Pairing Handle(%d) -> %s\n", (int)ohdl, ent->getName());
   return data->hdl;
}

//**********************************
Cv_Entity* BaseSom::getEntity(RTI::ObjectHandle& ohdl)
{
   for (last=0; last<list.nbElem(); last++) {
      if (list[last]->hdl == ohdl) return list[last]->ent;
   }
   printf("BaseSom::find(%d) Handle not paired with an Entity!\n", (int)ohdl);
   last = -1;
   return NULL;
}

//**********************************
RTI::ObjectHandle& BaseSom::getHandle()
{
   static RTI::ObjectHandle empty = 0;
   if (last == -1) return empty;
   return list[last]->hdl;
}

//**********************************
RTI::ObjectHandle& BaseSom::getHandle(Cv_Entity* ent)
{
   static RTI::ObjectHandle empty = 0;
   for (last=0; last<list.nbElem(); last++) {
      if (list[last]->ent == ent) return list[last]->hdl;
   }
   printf("BaseSom::find(%s) Entity not paired with an Handle!\n", ent? ent->getName(): "Null");
   last = -1;
   return empty;
}

//**********************************
ObjectHandleData* BaseSom::get(RTI::ObjectHandle& ohdl)
{
   for (int i=0; i<list.nbElem(); i++) {
      if (list[i]->hdl == ohdl) return list[i];
   }
   return NULL;
}

)";

// ---- the entry points --------------------------------------------------------------------------

// The federation's set-up once joined, at the indent i; a class the RTI does not know leaves the
// federation (resigned) and the engine runs on without a federate, as after a refused join.
constexpr const char kHla13AmbSetUp[] = R"(@i@cv_amb->createRegions();
@i@if (!cv_amb->publishSubscribe()) {
@i@   printf("Cannot publish or subscribe: leaving the federation\n");
@i@   CorvaneAmbassadorExit();
@i@   return;
@i@}
@i@cv_amb->registerObjects();
@i@cv_amb->synchronize();
@i@cv_amb->requestUpdates();
)";
constexpr const char kHla13AmbSetUpReset[] = "@i@CorvaneAmbassadorReset();\n";

// Init's body: nothing for a disabled federation.
constexpr const char kHla13AmbInit[] = R"(void CorvaneAmbassadorExit(); // below

//**********************************
void CorvaneAmbassadorInit()
{
@body@}

)";
// The live federation's Init; join holds the join at start.
constexpr const char kHla13AmbInitBody[] = R"(   if (!cv_amb) return;
@join@)";
// The join at start, with the HLA rate of the database (the controller keeps no HLA settings).
constexpr const char kHla13AmbInitJoin[] = R"(   printf("Joining Federation...\n");
   if (!cv_amb->connect()) {
      CorvaneAmbassadorExit();
      printf("Cannot join!\n");
   }
   else {
      cv_amb->_tick.reset(@period@, @mode@, true);
      cv_amb->_busy = true;
@setUp@      cv_amb->_busy = false;
   }
)";

// Reset; constrained and regulating hold the time requests of the federate's flags.
constexpr const char kHla13AmbReset[] = R"(//**********************************
void CorvaneAmbassadorReset()
{
   if (!cv_amb) return;
   cv_amb->registerLateInstances();
   cv_amb->registerLateObjects();

   // Time Management part
   cv_amb->_rtiTime = 0.0;
   cv_amb->_lookahead = @lookahead@;
   cv_amb->_bIsTimeGranted = true;
   if (cv_amb->_enabled) {
@constrained@@regulating@   }
}

)";
constexpr const char kHla13AmbResetConstrainedNote[] = R"(      printf("Requesting to be Time Constrained...\n");
)";
constexpr const char kHla13AmbResetConstrained[] = R"(      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);
)";
constexpr const char kHla13AmbResetRegulatingNote[] = R"(      printf("Requesting to be Time Regulating...\n");
)";
constexpr const char kHla13AmbResetRegulating[] = R"(      if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);
)";

constexpr const char kHla13AmbStopReflect[] = R"(//**********************************
void CorvaneAmbassadorStop()
{
   if (!cv_amb) return;
   cv_amb->_syncPointOk = -1; // undef
   cv_amb->_synchronized = -1; // undef
   cv_amb->clean();
   if (cv_amb->_timeConstrained) cv_amb->setTimeConstrained(false);
   if (cv_amb->_timeRegulating) cv_amb->setTimeRegulation(false);
}

//**********************************
void CorvaneAmbassadorReflect(int mode)
{
   if (cv_amb) cv_amb->_insideReflect = mode;
}

)";

// State; join holds the join at the start of the run, pausing the master's pause line,
// cleaning the subscribed classes' instance lists and leaving the leave of a join at the start.
constexpr const char kHla13AmbState[] = R"(//**********************************
void CorvaneAmbassadorState(int state)
{
   switch (state) {
   case RTC_Idle:
   case RTC_Paused:
      if (cv_amb && cv_amb->_enabled) cv_amb->_rtiAmbassador.tick(0.1, 0.2);
      break;
   case RTC_Starting:
@join@      break;
@pausing@   case RTC_Resuming:
      break;
   case RTC_Stopping:
@cleaning@@leaving@      CorvaneAmbassadorStop();
      break;
   }
}

)";
constexpr const char kHla13AmbStateJoin[] = R"(      printf("Joining Federation...\n");
      if (cv_amb && !cv_amb->connect()) {
         CorvaneAmbassadorExit();
         printf("Cannot join!\n");
      }
      else if (cv_amb) {
@setUp@      }
)";
constexpr const char kHla13AmbStatePausing[] = R"(   case RTC_Pausing: // if (cv_amb) cv_amb->callForSyncPoint("@label@_Pause");
      break;
)";
constexpr const char kHla13AmbStateCleaning[] = "      if (cv_amb) cv_amb->@member@.instances.clean();\n";
constexpr const char kHla13AmbStateLeaving[] = R"(      if (cv_amb) {
         printf("Leaving Federation...\n");
         cv_amb->disconnect();
      }
)";

// Export and Exit; body is Exit's (nothing for a disabled federation).
constexpr const char kHla13AmbExportExit[] = R"(//**********************************
void CorvaneAmbassadorExport(Cv_Entity* ent)
{
   if (cv_amb && !cv_amb->_insideReflect) cv_amb->exportEntity(ent);
}

//**********************************
void CorvaneAmbassadorExit()
{
@body@}

)";
// The live federation's Exit; leaving holds the leave of a join at Init.
constexpr const char kHla13AmbExitBody[] = R"(@leaving@   if (cv_amb) {
      delete cv_amb;
      printf("Federation left!\n");
   }
   cv_amb = NULL;
)";
constexpr const char kHla13AmbExitLeaving[] = R"(   if (!cv_amb) return;
   printf("Leaving Federation...\n");
   cv_amb->disconnect();
)";

// ---- the constructor and helpers ---------------------------------------------------------------

constexpr const char kHla13AmbConstructor[] = R"(//**********************************
CorvaneAmbassador::CorvaneAmbassador()
   : _lookahead(0.333), _rtiTime(0.0), _syncPointOk(-1), _synchronized(-1),
     _numberOfFederates(0), _timeConstrained(0), _timeRegulating(0), _insideReflect(0),
     _discovering(0), _enabled(0), _joined(0), _tkcpt(1), _busy(0)
{
}

//**********************************
char* CorvaneAmbassador::makeUniq(char* str)
{
   char* uniq = strGetNew(strlen(str)+10);
   sprintf(uniq, "%s-%ld", str, fed_id);
   return uniq;
}

//**********************************
void CorvaneAmbassador::clean()
{
}

)";
