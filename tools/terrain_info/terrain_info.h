// terrain_info: loads a terrain through osgDB, renders it a little over ten seconds in a small
// window (so that paged parts come in) and writes the extent of its bounding sphere to
// <install>/Tools/osginfos.txt: the bottom-left corner, the centre and the top-right corner.
#pragma once

#include <cstdio>
#include <string>

#include <osg/BoundingSphere>

#include "tools/terrain_viewer/terrain_frame.h"

// The three lines of the extent file, from the measured box and the last bounding sphere.
std::string terrainInfoText(const MeasuredBox& box, const osg::BoundingSphere& sphere);

// `terrain_info [/osg <terrain>]`. Statuses: 0 written; 1 no window, or the file cannot be
// written; 2 a wrong command line or CORVANE_DIR unset; 255 no terrain (NIMBREL_DIR unset
// without /osg, or a file osgDB cannot read).
int terrainInfoMain(int argc, char** argv, FILE* out, FILE* err);
