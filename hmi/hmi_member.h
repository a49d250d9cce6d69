// The database's HMI member: the HMI root with its sprite managers (HmiSprites) in the chain of
// the main file, the sprite files of its managers beside the database, and the HMI's answers
// to the database's checks, drawing and run. installHmi() registers it; every program that
// builds design databases calls it once before its first Database. Each new member takes the
// process's loaded sprite plug-ins (SpriteConfig::list(), also the list the database hands
// over in bindDrawContext) and makes their managers; an engine's member takes none and makes
// its managers from the runtime export's sections through the generated factory
// (setSpriteMgrFactory). The HMI's section ends the runtime export; databases older than
// version 307 have their sprites imported from their per-scenario files after the load.
#pragma once

#include "database/db_parts.h"

class Database;
class HmiSprites;

void installHmi();
// The HMI root of a database, or null while no HMI member is installed.
HmiSprites* hmiOf(Database* db);
// The HMI root of an HMI member, or null for another member.
HmiSprites* hmiOfPart(DbPart* part);
