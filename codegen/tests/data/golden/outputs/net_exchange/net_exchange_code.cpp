#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./net_exchange_hdr.h"

// Declare here all your defined class methods and data

#include "array.cpp"


#define udata() (_mdata?_mdata->data:NULL) 
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
#define owner() _owner 
#define from()  _from 
#define to()    _to 
#define group() _group 
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 
#define clBlack 0x00000000 


OpenGlLib* ogl_draw = NULL;
extern OpenGlLib* hmi_draw;
extern Preferences& prefs;
extern AllCigiPkt cigi; 
extern AllLanSck lan; 


//**********************************
void globalInit(int _phase, MData* _mdata)
{
   (void) _mdata; 
   if (_phase == INIT) {
   }
   if (_phase == EXIT) {
   }
}



//>> OSG 1700 === automatic code start ===
#ifdef _VOSG
extern OsgRoot* osg_root;
#endif
//<< === automatic code end ===

//**********************************
void runtimeSetup(Cv_RTC* cv_rtc)
{
   cv_rtc->options.asynchronous = 0;
   cv_rtc->setClockFreq(30);
   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());
}

//**********************************
int worldCoordType() { return 0; }



//==================================
void Basic_RoadCostFunc(RoadData* n, RdNavType mode)
{
// This function is called with arguments:
// (RoadData* n, RdNavType mode) // see cv_roads.h
// Must set n->cost

   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);
   if (mode == NV_Shorter)  n->cost = n->dist;
   if (mode == NV_Weighted) n->cost = n->dist*n->road->cost;
   if (mode == NV_UserCost) n->cost = 1; // replace with your function
#ifdef _GUI
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);
#else
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();
#endif

} 




//**********************************
int BcIn_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int BcIn_Sck::tic() 
{
  return DONE;
}

//**********************************
int BcIn_Sck::get()
{
   return DONE;
}

//**********************************
int BcIn_Sck::get(MsgData* msg)
{
  // every probe that arrives, field by field
  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {
     Probe* p = (Probe*) msg;
     printf("BcIn got seq=%d value=%.2f text=%.15s source=%d\n", p->seq, p->value, p->text, (int) msg->source);
     fflush(stdout);
  }
   return AGAIN;
}


//**********************************
int BcOut_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int BcOut_Sck::tic() 
{
  // a numbered probe twice a second (counted once sent)
  static int n = 0;
  Probe msg;
  msg.seq = n + 1;
  msg.value = msg.seq * 1.5;
  snprintf(msg.text, sizeof msg.text, "bc-%d", msg.seq);
  if (send(&msg)) n++;
   return AGAIN;
}

//**********************************
int BcOut_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}


//**********************************
int DisIn_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int DisIn_Sck::tic() 
{
  return DONE;
}

//**********************************
int DisIn_Sck::get()
{
  // The engine calls this once a step: every datagram waiting is read, at most 256 a step
  // go to the DIS manager, and the others (at most 4,096 more) are dropped, counted on one
  // engine-log line a second. What the PDU EsIn keeps of a sender's first Entity State is
  // printed, and the type of another PDU it does not keep. With
  // FX_DIS_STATS set, one line a second: datagrams taken and dropped, senders kept, and
  // the age (wall time taken less the time it arrived) of the datagrams taken.
  static const bool stats = getenv("FX_DIS_STATS") != NULL;
  static int dropped = 0, taken = 0, second = -1;
  static double ageSum = 0, ageMax = 0;
  Cv_Pdu* in = (Cv_Pdu*) net()->find(TT_DisPdu, "EsIn");
  unsigned char buf[2048];
  int got = 0;
  for (int reads = 0; reads < 256 + 4096; reads++) {
    const int n = receive(buf, sizeof buf);
    if (n <= 0) break;
    if (got == 256) {
      dropped++;
      continue;
    }
    got++;
    if (stats) {
      timeval arrived, now;
      if (ioctl(handle, SIOCGSTAMP, &arrived) == 0 && gettimeofday(&now, NULL) == 0) {
        const double age = (now.tv_sec - arrived.tv_sec) + (now.tv_usec - arrived.tv_usec) * 1e-6;
        ageSum += age;
        if (age > ageMax) ageMax = age;
      }
    }
    taken++;
    DisEntityState s;
    const bool state = in && disDecodeEntityState(buf, n, &s);
    const bool known = state && in->lastState(s.id);
    const int took = net()->dis->deliver(buf, n);
    if (took > 0 && state && !known) {
      const DisEntityState* k = in->lastState(s.id);
      if (k)
        printf("DisIn marking=%s entity=%d site=%d application=%d location=%.3f,%.3f,%.3f "
               "velocity=%.3f,%.3f,%.3f orientation=%.4f,%.4f,%.4f\n", k->marking, (int) k->id.entity,
               (int) k->id.site, (int) k->id.application, k->location[0], k->location[1], k->location[2],
               k->velocity[0], k->velocity[1], k->velocity[2], k->orientation[0], k->orientation[1],
               k->orientation[2]);
      fflush(stdout);
    } else if (took == 0 && n >= 12 && buf[2] != 1 && !stats) {
      // another PDU type that passed the manager's checks: no PDU keeps it
      printf("DisIn pdu type=%d length=%d exercise=%d\n", buf[2], n, buf[1]);
      fflush(stdout);
    }
  }
  const int now = (int) getCurrentTime();
  if (now != second) {
    if (dropped) fprintf(fout, "DisIn: %d datagrams dropped (more than 256 in a step)\n", dropped);
    if (stats && second >= 0) {
      printf("DisIn stats second=%d taken=%d dropped=%d senders=%d age_mean=%.4f age_max=%.4f\n", second,
             taken, dropped, in ? (int) in->states.size() : 0, taken ? ageSum / taken : 0.0, ageMax);
      fflush(stdout);
    }
    second = now;
    dropped = taken = 0;
    ageSum = ageMax = 0;
  }
  return got;
   return AGAIN;
}

//**********************************
int DisIn_Sck::get(MsgData* msg)
{
  (void) msg; 
  return DONE;
}


//**********************************
int DisOut_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int DisOut_Sck::tic() 
{
  // the PDU EsOut sends through this socket
   return AGAIN;
}

//**********************************
int DisOut_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}


//**********************************
int McIn_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int McIn_Sck::tic() 
{
  return DONE;
}

//**********************************
int McIn_Sck::get()
{
   return DONE;
}

//**********************************
int McIn_Sck::get(MsgData* msg)
{
  // every probe that arrives, field by field
  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {
     Probe* p = (Probe*) msg;
     printf("McIn got seq=%d value=%.2f text=%.15s source=%d\n", p->seq, p->value, p->text, (int) msg->source);
     fflush(stdout);
  }
   return AGAIN;
}


//**********************************
int McOut_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int McOut_Sck::tic() 
{
  // a numbered probe twice a second (counted once sent)
  static int n = 0;
  Probe msg;
  msg.seq = n + 1;
  msg.value = msg.seq * 1.5;
  snprintf(msg.text, sizeof msg.text, "mc-%d", msg.seq);
  if (send(&msg)) n++;
   return AGAIN;
}

//**********************************
int McOut_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}


//**********************************
int TcpIn_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int TcpIn_Sck::tic() 
{
  return DONE;
}

//**********************************
int TcpIn_Sck::get()
{
   return DONE;
}

//**********************************
int TcpIn_Sck::get(MsgData* msg)
{
  // every probe that arrives, field by field
  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {
     Probe* p = (Probe*) msg;
     printf("TcpIn got seq=%d value=%.2f text=%.15s source=%d\n", p->seq, p->value, p->text, (int) msg->source);
     fflush(stdout);
  }
   return AGAIN;
}


//**********************************
int TcpOut_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int TcpOut_Sck::tic() 
{
  // a numbered probe twice a second (counted once sent)
  static int n = 0;
  Probe msg;
  msg.seq = n + 1;
  msg.value = msg.seq * 1.5;
  snprintf(msg.text, sizeof msg.text, "tcp-%d", msg.seq);
  if (send(&msg)) n++;
   return AGAIN;
}

//**********************************
int TcpOut_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}


//**********************************
int UniIn_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

  case ADD_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case DEL_ENTITY: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_FOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
  return 0;
}
//**********************************
int UniIn_Sck::tic() 
{
  return DONE;
}

//**********************************
int UniIn_Sck::get()
{
   return DONE;
}

//**********************************
int UniIn_Sck::get(MsgData* msg)
{
  // every probe that arrives, field by field
  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {
     Probe* p = (Probe*) msg;
     printf("UniIn got seq=%d value=%.2f text=%.15s source=%d\n", p->seq, p->value, p->text, (int) msg->source);
     fflush(stdout);
  }
   return AGAIN;
}


//**********************************
int UniOut_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

  if (_phase == CLEAN) { printf("UniOut clean\n"); fflush(stdout); }
  return 0;
}
//**********************************
int UniOut_Sck::tic() 
{
  // a numbered probe twice a second (counted once sent)
  static int n = 0;
  Probe msg;
  msg.seq = n + 1;
  msg.value = msg.seq * 1.5;
  snprintf(msg.text, sizeof msg.text, "uni-%d", msg.seq);
  if (send(&msg)) n++;
   return AGAIN;
}

//**********************************
int UniOut_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}


//**********************************
int Pdu_EsIn::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

  // receives only: no socket of its own
  if (_phase == CLEAN) { printf("EsIn clean\n"); fflush(stdout); }
  return 0;
}

//**********************************
int Pdu_EsOut::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

  // the site of FX_DIS_SITE (engines on one exercise each send as a site of their own)
  if (_phase == INIT) {
    setSocket("DisOut");
    if (const char* own = getenv("FX_DIS_SITE")) site = (uint16_t) atoi(own);
  }
  return 0;
}

//**********************************
int CigiPkt_RoverCtl::init(int _phase, MData* _mdata)
{
  (void) _mdata;

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
     setupParams();
  } break;

  case CLEAN: {
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;
}
  if (_phase == INIT) { 
      entity = NULL;
  } // init
  if (_phase == RESET) {
      entity = cvCurrentScenario->findEntity("rover"); 
  } // reset
  if (_phase == CLEAN) {
  } // clean
  return 0;
}

// ************************************************* 
// Implement here all your Packet methods
// void Pkt|CigiPkt_RoverCtl::method(...


//**********************************
int CigiPkt_RoverCtl::tic()
{
  // the rover's Entity Control, queued after the IG Control of the message
  if (!mgr || !mgr->initialized || !ent()) return AGAIN;
  CigiEntityCtrlV3_3 ec;
  ec.SetEntityID(3);
  ec.SetEntityState(1);
  // CIGI wants geodetic degrees: the flat metres of the map area converted
  WCoord at = ent()->pos;
  at.convertToLLA();
  ec.SetLat(at.lat);
  ec.SetLon(at.lon);
  ec.SetAlt(at.alt);
  *mgr->OmsgPtr << ec;
  mgr->nb_pkt++;
  return AGAIN; 
}

// *************************************************
void CigiPkt_RoverCtl::setDefault()
{
}

// *************************************************
void CigiPkt_RoverCtl::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("RoverCtl");
   if (!intfc) { 
      printf("Error RoverCtl::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}


//**********************************
int DdsTopic_tracks_in::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;

  // FX_DDS_READ names another topic to read (engines reading each other's tracks)
  if (_phase == INIT) {
    const char* tag = getenv("FX_DDS_TAG");
    const char* other = getenv("FX_DDS_READ");
    createReader(&Dds_Track_desc, other ? other : (std::string("PeerTrack") + (tag ? tag : "")).c_str());
  }
  if (_phase == CLEAN) { printf("tracks_in clean\n"); fflush(stdout); }
  return 0;
}


//**********************************
int DdsTopic_tracks_in::tic()
{
  // every track that arrives; with FX_DDS_STATS, one line a second of how many arrived
  static const bool stats = getenv("FX_DDS_STATS") != NULL;
  static int samples = 0, second = -1;
  if (stats) {
    takeEach([](const void*) { samples++; });
    if ((int) getCurrentTime() != second) {
      if (second >= 0) printf("tracks_in stats second=%d samples=%d\n", second, samples);
      fflush(stdout);
      second = (int) getCurrentTime();
      samples = 0;
    }
    return AGAIN;
  }
  takeEach([](const void* sample) {
    const Dds_Track* s = (const Dds_Track*) sample;
    printf("tracks_in got id=%d x=%.3f count=%d name=%s path=", s->id, s->x, s->count, s->name);
    for (uint32_t k = 0; k < s->path._length; k++) printf("%s%d", k ? "," : "", s->path._buffer[k]);
    printf("\n");
    fflush(stdout);
  });
  return AGAIN; 
}


//**********************************
int DdsTopic_tracks_out::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;

  if (_phase == INIT) {
    const char* tag = getenv("FX_DDS_TAG");
    createWriter(&Dds_Track_desc, (std::string("EngineTrack") + (tag ? tag : "")).c_str());
  }
  return 0;
}


//**********************************
int DdsTopic_tracks_out::tic()
{
  int32_t path[3] = {1, 2, 3};
  Dds_Track t;
  memset(&t, 0, sizeof t);
  t.id = 7;
  t.x = 1.5;
  t.count = ++sent_;
  t.name = (char*) "rover";
  t.path._length = t.path._maximum = 3;
  t.path._buffer = path;
  write(&t);
  return AGAIN; 
}

//**********************************
int Net::tic()
{
   return AGAIN;
}

//**********************************
int Ent_PntDef::cond()
{
  switch (sel_func) {
  }
  return false;
}

//**********************************
int Ent_PntDef::accept(void* param)
{
  (void) param; 
  switch (sel_func) {
  }
  return true;
}


// Declare here all your Scenario methods
// Do not forget to write Scenario|Scn::method(...




//**********************************
int Scenario::init(int _phase, MData* _mdata)
{
  if (_phase == CLEAN) {
  }
  if (_phase == DEL_ENTITY) {
     Entity* ent = _udata(Entity); 
     (void) ent; 
  }

  
//Scenario specific init code
   switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Basic_RoadCostFunc);
// Instance scenario callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case CLEAN: {  // at exit
  } break;

  case EXIT: {
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;

  case RESIZE: {  // called at cv_rtc->scenario->resize()
  } break;

  case TIME_JUMP: {
    int new_time = *((int*)udata()); // in seconds 
    (void) new_time;
  } break;
}
     } break;
  }
  return 0;
}


//**********************************
void Scenario::draw(int _phase)
{
  (void) _phase; 
  //Scenario specific 3D code
   switch (getId()) {
  }
}


//**********************************
void Scenario::drawExtras()
{
   features.draw(ogl_draw);
}


//**********************************
int Scenario::tic()
{
  switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
     } break;
  }
  return AGAIN;
}


//**********************************
int Scenario::react(Event* _event)
{
  (void) _event; 
  switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
     } break;
  }
  return 0;
}


//**********************************
void Scenario::loadFacts()
{
  switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
     } break;
  }
}

// Declare here all your Entity methods
// Do not forget to write Entity|Ent::method(...



//**********************************
int Entity::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (!scenario) return 0; 

  //Entity specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 105: {  // ****************************** rover ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Entity::draw()
{
  //Entity specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Entity::tic()
{
  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
  // slides east along the x axis at 20 m/s from x = 1000
  pos.x = 1000 + 20 * getCurrentTime();
  return AGAIN;
       } break;
       case 105: {  // ****************************** rover ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;

  }
  return AGAIN;
}


//**********************************
int Entity::react(Event* _event)
{
  (void) _event; 
  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
       } break;
       case 105: {  // ****************************** rover ******************************
       } break;
        }
     } break;
  }
  return 0;
}

// Declare here all your Player methods
// Do not forget to write Player|Ply::method(...



//**********************************
int Player::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (!scenario) return 0; 

  //Player specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Player::draw()
{
  //Player specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Player::tic()
{
  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;

  }
  return AGAIN;
}


//**********************************
int Player::react(Event* _event)
{
  (void) _event; 
  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Player::loadFacts()
{
  
//Player specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
       } break;
        }
     } break;

  }
}


//**********************************
void Entity::loadFacts()
{
  
//Entity specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
       } break;
       case 105: {  // ****************************** rover ******************************
       } break;
        }
     } break;

  }
}
