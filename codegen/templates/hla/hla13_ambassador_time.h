// The HLA 1.3 federate ambassador's time management and runtime (interface file) and the six user
// hooks (code file). Kind 5 (MAK) waits for the RTI's answer to its time switches with
// tick(0.1, 1) and says nothing when they are switched off.
#pragma once

// ---- the time switches -------------------------------------------------------------------------

// switch holds the kind's text of the switch's two branches.
constexpr const char kHla13AmbSetTimeConstrained[] = R"(//**********************************
void CorvaneAmbassador::setTimeConstrained(int mode)
{
   try {
      if (mode) {
@switch@   }
   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
}

)";
constexpr const char kHla13AmbTimeConstrainedMak[] = R"(         printf("Enable time constrained\n");
         _rtiAmbassador.enableTimeConstrained();
         time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
         while (!_timeConstrained) {
            if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("Enable time constrained: no answer from the RTI, given up\n"); break; }
            _rtiAmbassador.tick(0.1, 1);
         }
         _rtiAmbassador.queryFederateTime(_rtiTime);
         _rtiAmbassador.tick(0.1, 0.2);
      }
      else {
         _rtiAmbassador.disableTimeConstrained();
         _timeConstrained = false;
      }
)";
constexpr const char kHla13AmbTimeConstrained[] = R"(         printf("Enable time constrained\n");
         _rtiAmbassador.enableTimeConstrained();
         _timeConstrained = true;
      }
      else {
         printf("Disable time constrained\n");
         _rtiAmbassador.disableTimeConstrained();
         _timeConstrained = false;
      }
)";

constexpr const char kHla13AmbSetTimeRegulation[] = R"(//**********************************
void CorvaneAmbassador::setTimeRegulation(int mode)
{
   try {
      if (mode) {
@switch@   }
   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
}

)";
constexpr const char kHla13AmbTimeRegulationMak[] = R"(         printf("Enable time regulation...\n");
         _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead);
         time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
         while (!_timeRegulating) {
            if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("Enable time regulation: no answer from the RTI, given up\n"); break; }
            _rtiAmbassador.tick(0.1, 1);
         }
         _rtiAmbassador.queryFederateTime(_rtiTime);
         _rtiAmbassador.tick(0.1, 0.2);
      }
      else {
         _rtiAmbassador.disableTimeRegulation();
         _timeRegulating = false;
      }
)";
constexpr const char kHla13AmbTimeRegulation[] = R"(         printf("Enable time regulation\n");
         _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead);
         _timeRegulating = true;
      }
      else {
         printf("Disable time regulation\n");
         _rtiAmbassador.disableTimeRegulation();
         _timeRegulating = false;
      }
)";

// ---- the time callbacks ------------------------------------------------------------------------

// fedTime is the kind's time class; the notes hold the verbose lines (kHla13AmbTimeNote).
constexpr const char kHla13AmbTimeCallbacks[] = R"(//**********************************
void CorvaneAmbassador::_timeRegulationEnabled(const @fedTime@& theTime)
{
   _rtiTime = theTime;
   _timeRegulating = true;
@regulationNote@}

//**********************************
void CorvaneAmbassador::_timeConstrainedEnabled(const @fedTime@& theTime)
{
   _rtiTime = theTime;
   _timeConstrained = true;
@constrainedNote@}

//**********************************
void CorvaneAmbassador::_timeAdvanceGrant(const @fedTime@& theTime)
{
   _rtiTime = theTime;
   _bIsTimeGranted = true;
@grantNote@}

//**********************************
void CorvaneAmbassador::timeAdvanceRequest(@fedTime@& time)
{
   _bIsTimeGranted = false;
   try {
      _rtiAmbassador.timeAdvanceRequest(time);
   }
   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
}

)";
// what: "Time Regulation enabled at", "Time Constrained Enabled at", "Time Advance Granted to".
constexpr const char kHla13AmbTimeNote[] = R"(   RTIfedTime time(theTime);
   printf("@what@: %f\n", time.getTime());
)";

// ---- runtime -----------------------------------------------------------------------------------

constexpr const char kHla13AmbRuntime[] = R"(//**********************************
int CorvaneAmbassador::runtime()
{
@body@}

)";
constexpr const char kHla13AmbRuntimeSyncWait[] = R"(   if (!_synchronized) {
      waitForSyncPoint();
   }
)";
// The federate's time follows the RTI's; grantWait holds the constrained federate's wait.
constexpr const char kHla13AmbRuntimeTimeSync[] = R"(   // time to synchronize with RTI time...
   if (cv_rtc->getCurrentRealTime() > _rtiTime.getTime() +_lookahead.getTime()) {
      _rtiTime += _lookahead;
      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime);
@grantWait@   }
)";
// slaveSync holds the synchronising non-master's wait for the point.
constexpr const char kHla13AmbRuntimeGrantWait[] = R"(      time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
      while (!_bIsTimeGranted) {
         if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("Time advance: no answer from the RTI, given up\n"); break; }
         _rtiAmbassador.tick(@tickMin@, @tickMax@);
@slaveSync@      }
)";
constexpr const char kHla13AmbRuntimeSlaveSync[] = "         if (!_synchronized) waitForSyncPoint();\n";
constexpr const char kHla13AmbRuntimeTick[] = R"(   if (++_tkcpt > cv_rtc->getSimSpeedFactor()) {
      _tkcpt = 1;
      if (_tick.canCycle()) _rtiAmbassador.tick(@tickMin@, @tickMax@);
   }
)";

// ---- the user hooks (code file) ----------------------------------------------------------------

// A hook with its code; gap is the blank line usrDisconnect's head has.
constexpr const char kHla13AmbUserHook[] = R"(//**********************************
int CorvaneAmbassador::@hook@()
@gap@{
@code@   return 1;
}

)";
constexpr const char kHla13AmbHookGap[] = "\n";
