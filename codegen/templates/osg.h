// The OSG and OsgEarth automatic-code blocks: the frame of a block and the body of each tagged
// block the generator keeps in the user code the database stores (the tag in each comment).
#pragma once

// A block's frame: @family@ "OSG" or "OsgEarth", @tag@ its number, @guard@ the viewer's switch.
constexpr const char kOsgBlockHead[] = R"(
//>> @family@ @tag@ === automatic code start ===
#ifdef @guard@
)";

constexpr const char kOsgBlockTail[] = R"(#endif
//<< === automatic code end ===
)";

// OSG 1700: the viewer's root (code file).
constexpr const char kOsgGlobals[] = R"(extern OsgRoot* osg_root;
)";

// OsgEarth 2500: the globe's header and root, and the orbit functions (code file).
constexpr const char kOsgEarthGlobals[] = R"(#include "OSG/Earth/cv_earth.h"

extern EarthRoot* earth_root;
extern Coord3D ECItoECEF(Coord3D*); // defined in orbit_tle.cpp 
extern WCoord convertPos(Cv_Entity*); // defined in orbit_tle.cpp 
extern WCoord getNadirPos(Cv_Entity*); // defined in orbit_tle.cpp 
)";

// OSG 1733: the entity's model and transforms (root Entity class's variables).
constexpr const char kOsgEntityMembers[] = R"(     osg::Node* osg_node; // 3D model
     osg::PositionAttitudeTransform* node_pat; // design adjusment
     osg::PositionAttitudeTransform* ent_pat;  // runtime setting
)";

// OSG 1744 and 1745: requestData declared and defined (root Entity class).
constexpr const char kOsgRequestDataDecl[] = R"(   virtual void* requestData(int); 
)";

// requestData: cases a kOsgRequestDataCase per member it hands out (OSG and OsgEarth).
constexpr const char kOsgRequestData[] = R"(// ****************************************
void* Entity::requestData(int type) 
{  
   switch(type) { 
@cases@   } 
   return NULL; 
} 
)";

constexpr const char kOsgRequestDataCase[] = R"(     case @type@: return @member@; 
)";

// OSG 1753 and 1754: the terrain's altitude function and the scenario's members (root
// Scenario class's variables).
constexpr const char kOsgScenarioAltDecl[] = R"(     static float myGetAlt(WCoord& pos, float offset);
)";

constexpr const char kOsgScenarioMembers[] = R"(     // OSG Part
     osg::Node* osg_node;
     osg::PositionAttitudeTransform* ent_pat;
)";

// OSG 1763: the terrain's altitude function set (root Scenario class's init).
constexpr const char kOsgScenarioInit[] = R"(     terrain.changeGetAltWith(myGetAlt);
)";

// The altitude function of OSG and OsgEarth (cls: the scenario class as its code part names it;
// body: its lines).
constexpr const char kOsgAlt[] = R"(// warning: this function is static! 
float @cls@::myGetAlt(WCoord& pos, float offset) 
{ 
@body@} 
)";

// OSG 1773: the altitude function's body (root Scenario class's code) and the terrain header
// (its include part).
constexpr const char kOsgScenarioAlt[] = R"(   if (!osg_root) return cv_rtc->scenario->terrain.getDb()->getAlt(pos); 
   osg::Vec3 pt = cvOsg::computeTerrainIntersection(osg_root->terrain, pos.x, pos.y); 
   return pt[2]; 
)";

constexpr const char kOsgScenarioInclude[] = R"(#include "osg_terrain.h"
)";

// OsgEarth 2533: the entity's model, node and transform (root Entity class's variables).
constexpr const char kOsgEarthEntityMembers[] = R"(     // OsgEarth Part
     ModelNode* ent_modl; 
     osg::Node* ent_node; 
     osg::PositionAttitudeTransform* ent_pat;
)";

// OsgEarth 2544 and 2545: requestData and getPosLLA declared and defined (root Entity class).
constexpr const char kOsgEarthRequestDataDecl[] = R"(   virtual void* requestData(int); 
   virtual WCoord getPosLLA(); 
)";

constexpr const char kOsgEarthRequestData[] = R"(// ****************************************  
WCoord Entity::getPosLLA() 
{ 
   WCoord ll_pos = pos; 
   ll_pos.convertToLLA(); 
   return ll_pos; 
} 

@requestData@)";

// OsgEarth 2554, 2555 and 2556: the globe's altitude function declared, set and defined (root
// Scenario class).
constexpr const char kOsgEarthAltDecl[] = R"(static float myGetAlt(WCoord& pos, float offset); 
)";

constexpr const char kOsgEarthScenarioInit[] = R"(      terrain.changeGetAltWith(myGetAlt); 
)";

constexpr const char kOsgEarthAlt[] = R"(   double alt = cvEarth::getGroundAltAt(pos, earth_root->earth); 
   return (alt >= 0? alt: 0.f); 
)";

// OSG 1723 and 1728, OsgEarth 2523 and 2528: the entity class's init and clean (its init part):
// node and model the members that hold the model (OSG: osg_node and node_pat; OsgEarth: ent_node
// and ent_modl), root the viewer's root, held what the clean tests and takes away, resets the
// members it clears.
constexpr const char kOsgClassInit[] = R"(     @node@ = NULL; 
     @model@ = NULL; 
     ent_pat  = NULL; 
)";

constexpr const char kOsgClassClean[] = R"(   if (@held@) {
       @root@->models->removeChild(@held@); 
@resets@   } 
)";

constexpr const char kOsgClassCleanReset[] = R"(       ent_pat = NULL; 
)";

constexpr const char kOsgEarthClassCleanResets[] = R"(       ent_modl = NULL; 
       ent_node = NULL; 
       ent_pat  = NULL; 
)";

// OSG 1727: the entity's root (its init code).
constexpr const char kOsgEntityInit[] = R"(   if (udata()) osg_root = (OsgRoot*) udata(); 
   osg_node = NULL; 
)";

// OSG 1729: the entity's model loaded at reset (its init code); @file@ the design's model file.
constexpr const char kOsgEntityLoader[] = R"(   if (osg_root && !osg_node && db->sim_3d.type != MD_NONE) {
      // load the object defined in entity prop window 
      // load: @file@ 
      if (db->sim_3d.file) { 
           printf("Loading model %s...\n", getFileName(db->sim_3d.file)); 
           osg_node = osgDB::readNodeFile(db->sim_3d.file); 
           printf("Done\n"); 
      } 
      else osg_node = NULL; 
      if (osg_node) { 
         // node manipulator - offseting
         node_pat = new osg::PositionAttitudeTransform();
         float size = db->sim_3d.scale;
         node_pat->setAttitude(osg::Quat(+db->sim_3d.dt_elev, osg::Vec3f(1.0, 0.0, 0.0),
                                        +db->sim_3d.dt_roll, osg::Vec3f(0.0, 1.0, 0.0),
                                        -db->sim_3d.dt_azim, osg::Vec3f(0.0, 0.0, 1.0)));
         node_pat->setPosition(osg::Vec3f(db->sim_3d.dt_offx, db->sim_3d.dt_offy, db->sim_3d.dt_offz)); 
         node_pat->setScale(osg::Vec3f(size, size, size));
         node_pat->addChild(osg_node);
         // entity manipulator - positionning
         ent_pat = new osg::PositionAttitudeTransform(); 
         ent_pat->setPosition(cvOsg::sim2osg(getImport().x, getImport().y, getImport().z)); 
         osg::StateSet* state = osg_node->getOrCreateStateSet(); 
         state->setMode(GL_NORMALIZE, 1); 
         if (db->sim_3d.dlight) { 
            state->setMode(GL_LIGHTING, 1); 
            state->setMode(GL_LIGHT0, 1); 
         } 
         else { 
            state->setMode(GL_LIGHTING, 0); 
            state->setMode(GL_LIGHT0, 0); 
            state->setMode(GL_LIGHT1, 1); // extra light 
         } 
         osg_node->setStateSet(state); 
         ent_pat->addChild(node_pat); 

         if (isEnabled()) osg_root->models->addChild(ent_pat); 
      } 
      else informGUI(strAdd("Cannot Load 3D model for: ", getName())); 
   } 
)";

// OSG 1734: the entity's position and attitude (its draw code).
constexpr const char kOsgEntityDraw[] = R"(   // update visual object position and attitude 
   if (ent_pat) { 
      float dz = body? body->getHAT(): 0.f; 
      ent_pat->setPosition(cvOsg::sim2osg(pos, dz)); 

      ent_pat->setAttitude(osg::Quat(+dyn->getElev(), osg::Vec3f(1.0, 0.0, 0.0),   
                                     +dyn->getRoll(), osg::Vec3f(0.0, 1.0, 0.0),   
                                     -dyn->getAzim(), osg::Vec3f(0.0, 0.0, 1.0))); 
   } 
)";

// The globe's positions of the model and the label at an indentation @pad@: earth-centred,
// or geographic with the altitude mode @mode@.
constexpr const char kOsgEarthPositionsEcef[] = R"(@pad@ent_modl->setPosition( GeoPoint(earth_root->ecefSRS, real_pos.x, real_pos.y, real_pos.z) ); 
@pad@ent_labl->setPosition( GeoPoint(earth_root->ecefSRS, real_pos.x, real_pos.y, real_pos.z+10) ); 
)";

constexpr const char kOsgEarthPositionsGeo[] = R"(@pad@ent_modl->setPosition( GeoPoint(earth_root->geoSRS, real_pos.lon, real_pos.lat, real_pos.alt, @mode@) ); 
@pad@ent_labl->setPosition( GeoPoint(earth_root->geoSRS, real_pos.lon, real_pos.lat, real_pos.alt+10, @mode@) ); 
)";

// OsgEarth 2529: the entity's model and label built at reset (its init code); @ecef@, @abs@
// and @rel@ the positions.
constexpr const char kOsgEarthEntityLoader[] = R"(     if (udata()) earth_root = (EarthRoot*) udata(); 
     // position the entity 
     if (!ent_node) { 
        if (db->sim_3d.file) { 
           printf("Loading model %s...", getFileName(db->sim_3d.file)); fflush(stdout); 
           ent_node = osgDB::readNodeFile(db->sim_3d.file); 
           puts("done"); 
        } 
        if (ent_node) { 
           // object offseting 
           ent_pat = new osg::PositionAttitudeTransform(); 
           float size = db->sim_3d.scale; 
           ent_pat->setAttitude(osg::Quat(+db->sim_3d.dt_elev, osg::Vec3f(1.0, 0.0, 0.0), 
                                          +db->sim_3d.dt_roll, osg::Vec3f(0.0, 1.0, 0.0), 
                                          -db->sim_3d.dt_azim, osg::Vec3f(0.0, 0.0, 1.0)));
           ent_pat->setPosition(osg::Vec3f(0,0,db->sim_3d.dt_offz)); 
           ent_pat->setScale(osg::Vec3f(size,size,size)); 
           ent_pat->addChild( ent_node ); 
           Style modelStyle;  
           if (db->mdl_2d.file) {  
              modelStyle.getOrCreate<IconSymbol>()->url()->setLiteral( db->mdl_2d.file );  
              modelStyle.getOrCreate<IconSymbol>()->declutter() = true; 
           }  
           modelStyle.getOrCreate<ModelSymbol>()->setModel( ent_pat );
           // object building 
           ent_modl = new ModelNode( earth_root->earth, modelStyle);  
           WCoord real_pos = convertPos(entity);
           if (hasEci()) { 
              ent_labl = cvEarth::createLabel(getName(), real_pos, Color::Yellow); 
@ecef@           } 
           else { 
              ent_labl = cvEarth::createLabel(getName(), real_pos, Color::Yellow); 
              if (db->isGrounded()) { 
@abs@              } 
              else { 
@rel@              } 
           } 
           if (isEnabled()) { 
              earth_root->models->addChild(ent_modl); 
              earth_root->labels->addChild(ent_labl); 
           } 
        } 
        else informGUI(strAdd("Cannot Load 3D model for: ", getName())); 
     } 
)";

// OsgEarth 2532: the entity's position and attitude on the globe (its draw code).
constexpr const char kOsgEarthEntityDraw[] = R"(   // update visual object position and attitude 
   if (ent_pat) { 
      ent_pat->setAttitude(osg::Quat(+dyn->getElev(), osg::Vec3f(1.0, 0.0, 0.0),   
                                     +dyn->getRoll(), osg::Vec3f(0.0, 1.0, 0.0),   
                                     -dyn->getAzim(), osg::Vec3f(0.0, 0.0, 1.0))); 
   } 
   if (ent_modl) { 
      WCoord real_pos = convertPos(entity);
      if (hasEci()) { 
@ecef@      } 
      else { 
         if (db->isGrounded()) { 
@abs@         } 
         else { 
@rel@         } 
      } 
   } 
)";
