// Whether the design kernel of this program is set up: the composition root that registers the
// database's members (installDesignKernel() of install/install.h) made once before the first
// Database. A library that holds such a root offers its call as it is loaded; the call notes
// itself when it is made. Where a call of a library the program links was not made, its members
// would have no owner: a load, save or runtime export is then refused with a line naming the
// call (kernelNotSetUp).
#pragma once

#include <string>

class Database;

// The library holding the install call named ("installDesignKernel()") is part of this program.
void kernelOffersInstall(const char* call);
// The call was made (an uninstall that a test makes afterwards leaves it made: the member it
// leaves without an owner is then that program's choice, and is refused).
void kernelInstallMade(const char* call);
// The install calls offered and not made, in the order they were offered, joined by ", ";
// empty when the kernel is set up.
std::string kernelMissingInstalls();
// Once per process, at the first Database built on a kernel that is not set up: the line
// "Database: the kernel is not set up: <call> was not called ...; its loads, saves and runtime
// exports are refused" (the models, logics and other members then have no owner).
void kernelWarnOnce();
// 0 when the kernel is set up; else 1, with the line "<what>: the kernel is not set up: <call>
// was not called ...; <outcome>" on the console and in the process log, and in db's messages.
int kernelNotSetUp(Database* db, const char* what, const char* outcome);
