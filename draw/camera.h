// The camera of the drawing context's two 3D view modes: an orbit camera (the scene turns about
// a vertical axis through the centre; the eye sits at a distance and elevation above it) and a
// free camera whose eye is computed from centre, heading, pitch and distance (a globe view when
// the centre is the world origin). Angles in degrees; positions and distances in world units.
// A plain record, copied whole when the view mode changes. The operations are members of
// OpenGlLib (draw/opengl_lib.h).
#pragma once

#include <cstdint>

struct ViewCamera {
  int32_t mode = 0;  // 1 orbit, 2 free, 0 before the first mode switch
  float eyeX = 0, eyeY = 0, eyeZ = 0;           // eye of the free camera (updateCamera)
  float centreX = 0, centreY = 0, centreZ = 0;  // the point looked at
  double distance = 0;                          // from the centre to the eye
  float heading = 0;     // bearing centre -> eye: 0 towards +y, clockwise seen from +z
  float pitch = 0;       // elevation of the eye above the centre's horizontal plane
  float unitFactor = 0;  // 1.0 after every reset; read by nothing here
  float nearDist = 0, farDist = 0;         // clipping distances of the perspective projection
  float headingInc = 0, pitchInc = 0;      // pending turns, applied by updateCamera
};
