// The install and data folders of the system (CORVANE_DIR, CORVANE_DATA) and of the two
// companion products (QUENNEL_*, NIMBREL_*), read from the environment on first use and cached
// until utilCleanup. Results have no trailing separator unless the user gave one (CORVANE_DIR
// loses its trailing '/' and '\'); callers append "/" and the file name. The caller never
// frees a result. A folder that would lie at the file-system root because its variable is
// unset or empty ("/Data") is refused: null and one diagnostic line until the next cleanup.
#pragma once

const char* getCorvaneDir();   // CORVANE_DIR, trailing separators removed; null when unset
const char* getCorvaneData();  // CORVANE_DATA, else getCorvaneDir() + "/Data"
const char* getQuennelDir();   // QUENNEL_DIR unchanged; null when unset
const char* getQuennelData();  // QUENNEL_DATA, else QUENNEL_DIR + "/Data"
const char* getNimbrelDir();   // NIMBREL_DIR unchanged; null when unset
const char* getNimbrelData();  // NIMBREL_DATA, else NIMBREL_DIR + "/Data"
