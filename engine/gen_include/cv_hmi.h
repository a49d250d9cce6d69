// What generated code of a database with an HMI needs of the engine: the display manager and
// the runtime sprites, the HMI's design records, the drawing context, GLUT (freeglut) and GLU.
// The window menu's item `QUIT` is the engine's (engine/kernel/runtime_data.h).
#pragma once

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

#include "draw/opengl_lib.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/hmi/cv_sprite.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
