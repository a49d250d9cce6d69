// Marker lines of predefined class headers. A header of the model include folder describes
// its class inside comment lines: "[!VL]" key lines (INHERIT, USES, MODEL_ONLY, INSTANCIATE,
// FREQUENCY, RANDOM_START: the value follows the key on the same line) and "[!CV]" section
// lines (DEFINITION, CLASS, HELP: the body runs up to the next "[!CV]" line holding "END").
// A header name h is looked for as "<folder>/include/h" (".h" appended when h holds no ".h")
// in the loaded database's folder, then in the settings' model folder, then in the install
// folder. Names that leave the include folder (absolute, a drive, a ".." component) are
// refused. The value of a look-up lives in one process-wide buffer, emptied by every
// look-up: copy it before the next one. Single-threaded.
#pragma once

#include <string>

// The file of the header (see above), or "" when the name is refused or no folder holds it.
std::string headerFilePath(const char* header);
// 1 when the name stays inside the include folder (relative, no drive, no ".." component).
int headerNameIsSafe(const char* header);
// The value of the key or the body of the section. Null for a null, empty or refused name or
// a header that cannot be found; an empty text when the key is absent.
const char* headerGetKey(const char* key, const char* header);
// headerGetKey read as a switch: no value gives def; "true" or "on" (any case) 1, "false" or
// "off" 0, any other text its decimal value.
int headerGetBool(const char* key, const char* header, int def);
// 1 when some marker line names the key; 0 otherwise or when the header cannot be found.
int headerHasKey(const char* key, const char* header);
