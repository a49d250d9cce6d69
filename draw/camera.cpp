// Camera operations of the drawing context (see camera.h and opengl_lib.h).
#include <cmath>

#include "core/headings.h"
#include "draw/opengl_lib.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// The centre counts as the world origin when |x| + |y| and |z| each stay below 0.0001. zoomCamera
// and updateCamera choose the globe's zoom rule and near plane by this test.
bool centreAtOrigin(const ViewCamera& c) {
  return std::fabs(c.centreX) + std::fabs(c.centreY) < 0.0001f && std::fabs(c.centreZ) < 0.0001f;
}

// Turn speed of the free camera, shrinking as it comes closer.
float freeCameraFactor(double distance) {
  // Linear in the distance: 19134.411, the reset distance, gives about 2.0 and 6478.137 about
  // 0.115, so the same amount turns the camera less when it is near.
  return float((12756.2744140625 - (distance * 1.9 + 1913.4412109375)) / -12756.275390625);
}

float moveStep(double distance, float amount) {
  // At distance 700 an amount of 10 gives 7; at 19134.411 it would give 191 and is cut to 20.
  float step = float(distance / 1000.0 * amount);
  if (step < -20) step = -20;
  if (step > 20) step = 20;
  return step;
}

}  // namespace

void OpenGlLib::setOrbitCamera() {
  viewMode = VIEW_ORBIT;
  // The cameras are swapped only when the free one is in use. A repeated call therefore keeps the
  // current orbit camera instead of overwriting it with the saved one.
  if (camera.mode == 2) {
    savedFreeCamera = camera;
    camera = savedOrbitCamera;
  } else {
    camera.mode = 1;
  }
}

void OpenGlLib::setFreeCamera() {
  viewMode = VIEW_FREE;
  if (camera.mode == 1) {
    savedOrbitCamera = camera;
    camera = savedFreeCamera;
  } else {
    camera.mode = 2;
  }
}

void OpenGlLib::resetCamera(const Coord3D* centre) {
  if (viewMode == VIEW_FREE) {
    camera.mode = 2;
    camera.pitch = 0;
    camera.heading = 90;
    camera.unitFactor = 1.0f;
    camera.distance = 19134.411;
  } else if (viewMode == VIEW_ORBIT) {
    camera.mode = 1;
    camera.pitch = 50;
    camera.heading = 0;
    camera.unitFactor = 1.0f;
    camera.distance = 700.0;
  }
  // A null centre keeps the present one, so a reset can restore angles and distance alone.
  if (centre) {
    camera.centreX = centre->x;
    camera.centreY = centre->y;
    camera.centreZ = centre->z;
  }
  updateCamera();
}

// Moves only the centre; the eye keeps its old position until the next updateCamera.
void OpenGlLib::setCameraCentre(const Coord3D* centre) {
  if (!centre) return;
  camera.centreX = centre->x;
  camera.centreY = centre->y;
  camera.centreZ = centre->z;
}

void OpenGlLib::turnCamera(float amount) {
  if (viewMode == VIEW_FREE) {
    camera.headingInc = freeCameraFactor(camera.distance) * amount;
    updateCamera();
  } else {
    // Outside the free view the turn only waits here for the next updateCamera. A second call
    // before that replaces the amount rather than adding to it.
    camera.headingInc = amount;
  }
}

void OpenGlLib::tiltCamera(float amount) {
  if (viewMode == VIEW_FREE) {
    camera.pitchInc = freeCameraFactor(camera.distance) * amount;
    updateCamera();
  } else {
    camera.pitchInc = amount;
  }
}

void OpenGlLib::moveCameraForward(float amount) {
  const float step = moveStep(camera.distance, amount);
  if (viewMode == VIEW_FREE) {
    camera.centreX += 5 * step;
  } else {
    // Heading 0 moves the centre by -step along x, heading 90 by -step along y.
    const double h = camera.heading * kDegToRad;
    camera.centreX -= float(cos(h) * step);
    camera.centreY -= float(sin(h) * step);
  }
  updateCamera();
}

void OpenGlLib::moveCameraSideways(float amount) {
  const float step = moveStep(camera.distance, amount);
  if (viewMode == VIEW_FREE) {
    camera.centreY += 5 * step;
  } else {
    // At right angles to moveCameraForward: heading 0 gives -step along y, heading 90 gives +step
    // along x.
    const double h = camera.heading * kDegToRad;
    camera.centreX += float(sin(h) * step);
    camera.centreY -= float(cos(h) * step);
  }
  updateCamera();
}

void OpenGlLib::zoomCamera(float amount) {
  if (viewMode != VIEW_FREE) {
    camera.distance -= amount;
    if (camera.distance < 1.0) camera.distance = 1.0;
  } else if (centreAtOrigin(camera)) {
    // The factor is about 3.0 at distance 19134.411 and 0.073 at 6478.137, so zooming slows down
    // towards the floor set below.
    const float f = float((19134.412109375 - (camera.distance * 2.95 + 956.72060546875)) /
                          -12756.275390625);
    camera.distance -= double(f) * amount;
    if (camera.distance < 6478.13720703125) camera.distance = 6478.13720703125;
  } else {
    // At distance 1000 the factor is about 0.309, so an amount of 10 brings the eye some 3.1 units
    // closer.
    camera.distance -= ((3 - (camera.distance * 2.99 + 100)) / -9999) * amount;
  }
  updateCamera();
}

void OpenGlLib::updateCamera() {
  camera.heading += camera.headingInc;
  camera.pitch += camera.pitchInc;
  // Cleared once added, or every later update would turn the camera again.
  camera.headingInc = 0;
  camera.pitchInc = 0;
  if (viewMode == VIEW_FREE) {
    camera.nearDist = centreAtOrigin(camera) ? 50.0f : 5.0f;
    camera.farDist = 1000000.0f;
  } else {
    camera.nearDist = 10.0f;
    camera.farDist = 100000.0f;
  }
  // The eye is worked out in double from centre, angles and distance, and narrowed to float only
  // when stored.
  double ex = 0, ey = 0, ez = 0;
  polarOffsetD(camera.centreX, camera.centreY, camera.centreZ, camera.heading * kDegToRad,
               camera.pitch * kDegToRad, camera.distance, ex, ey, ez);
  camera.eyeX = float(ex);
  camera.eyeY = float(ey);
  camera.eyeZ = float(ez);
}
