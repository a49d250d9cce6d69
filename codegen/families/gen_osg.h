// The OSG and OsgEarth automatic-code blocks: tagged blocks that the generator keeps inside the
// user code the database stores (the root Entity and Scenario classes' parts, the entity
// classes' init parts, the entities' init and draw code), inserted while the viewer asks for
// them and removed when it no longer does. Each block opens with a line "//>> <family> <tag>
// === automatic code start ===" and closes with "//<< === automatic code end ===".
#pragma once

#include "codegen/driver/gen_families.h"
#include <string>
#include <vector>

class Database;
class EntRep;
class UserClass;

// The OSG maintenance (GF_OsgMaintenance: the sections OsgGlobals to OsgScenarioInclude from
// the driver and the user-class family) with its check.
extern const GenFamilyEntry kOsgMaintenanceFamily;

// The class-level edits of an entity class's init part (mode 1), and an entity's init (mode 2)
// and draw (mode 3) code; the OSG family, then the OsgEarth one.
void genOsgClassInit(Database& db, UserClass* cls);
void genOsgEntity(Database& db, EntRep* entity, int mode);

// The text operations, for the tests: the block of a family ("OSG", "OsgEarth"), tag and body;
// the text with every block of the tag removed (from the line end before its start line
// through its end line, so that an insertion followed by a removal gives the text back).
std::string osgBlock(const char* family, int tag, const std::vector<const char*>& lines);
std::string osgRemoveBlocks(const std::string& text, const std::string& tag);   // "OSG 1723"
// True when the text holds a start line "//>>" without its end line "//<<".
bool osgHasOpenBlock(const char* text);
