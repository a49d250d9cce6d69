// What the knowledge, routine and user-class part of the behaviour subsystem installs into
// the layers below it: the database's knowledge member (DBP_Knowledge) and user-class member
// (DBP_UserClasses), the repository's knowledge kinds (RepositoryServices: knowledge 28 in the
// repository's own knowledge manager, contexts 29 in its knowledge template "_repository"),
// the knowledge manager's look-ups for the folder layer (FolderOwners, manager type 156), the
// routines' part of InterfaceServices and the user-class look-up of the database's checks.
// The folder, repository and interface installations keep the one installed before them and
// hand it every other question, so that the install order does not matter.
// installBehaviour() calls installKnowledge(); uninstallBehaviour() calls uninstallKnowledge().
#pragma once

void installKnowledge();
void uninstallKnowledge();
