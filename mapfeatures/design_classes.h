// What a program that reads databases installs before its first Database: the record kinds of
// the behaviour objects, models, graphs, patterns, map areas, roads, meshes and winds, and
// the map features. Once per process; a second call does nothing.
#pragma once

void installDesignClasses();
