// The navigation record of a database as the navigation part writes it, byte for byte.
#pragma once

#include <string>

// The record of a database without navigation objects: no reference file, the display
// settings of a new database, no user records, flight plans or orbits, no satellite catalogue.
std::string navigationEmpty();
