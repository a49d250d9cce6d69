// The view camera: mode switches, resets, turns, moves, zoom limits and the eye position.
#include "draw/opengl_lib.h"

#include <gtest/gtest.h>

#include <cmath>

// A switch saves the camera being left and loads the one saved for the new mode, so a zoom or
// reset in one mode must not show up in the other.
TEST(Camera, ModeSwitchesKeepEachModesCamera) {
  OpenGlLib ogl("cam");
  ogl.setOrbitCamera();
  EXPECT_EQ(ogl.viewMode, VIEW_ORBIT);
  EXPECT_EQ(ogl.camera.mode, 1);
  EXPECT_EQ(ogl.camera.distance, 0.0) << "the first switch only sets the mode";
  Coord3D c = {1, 2, 3};
  ogl.resetCamera(&c);
  EXPECT_EQ(ogl.camera.distance, 700.0);
  EXPECT_EQ(ogl.camera.pitch, 50.0f);
  // In orbit mode this takes the amount straight off the distance: 700 - 100 = 600, the value
  // looked for after the trip through free mode.
  ogl.zoomCamera(100);
  ogl.setFreeCamera();
  EXPECT_EQ(ogl.camera.mode, 2);
  EXPECT_EQ(ogl.camera.distance, 2000.0) << "the saved free camera";
  ogl.resetCamera(&c);
  EXPECT_NEAR(ogl.camera.distance, 19134.411, 1e-6);
  EXPECT_EQ(ogl.camera.heading, 90.0f);
  ogl.setOrbitCamera();
  EXPECT_EQ(ogl.camera.distance, 600.0) << "the orbit zoom is found again";
  EXPECT_EQ(ogl.savedFreeCamera.heading, 90.0f);
  // Assigning the field directly, without a setter, leaves the orbit camera loaded; the pitch of 7
  // then survives the reset because of the view mode alone.
  ogl.viewMode = VIEW_2D;
  ogl.camera.pitch = 7;
  ogl.resetCamera(&c);
  EXPECT_EQ(ogl.camera.pitch, 7.0f) << "other view modes only move the centre";
}

TEST(Camera, UpdatePlacesTheEyeAndClippingPlanes) {
  OpenGlLib ogl("cam");
  ogl.setFreeCamera();
  Coord3D origin = {0, 0, 0};
  ogl.resetCamera(&origin);
  ogl.camera.distance = 100;
  ogl.camera.pitch = 0;
  ogl.camera.heading = 90;
  ogl.updateCamera();
  EXPECT_NEAR(ogl.camera.eyeX, 100, 1e-4);
  EXPECT_NEAR(ogl.camera.eyeY, 0, 1e-4);
  // The free camera picks its planes by its centre: at the origin near is 50, and with the centre
  // moved to (10, 0, 0) it drops to 5.
  EXPECT_EQ(ogl.camera.nearDist, 50.0f) << "globe view";
  EXPECT_EQ(ogl.camera.farDist, 1000000.0f);
  Coord3D elsewhere = {10, 0, 0};
  ogl.setCameraCentre(&elsewhere);
  ogl.camera.pitch = 30;
  ogl.updateCamera();
  EXPECT_EQ(ogl.camera.nearDist, 5.0f);
  EXPECT_NEAR(ogl.camera.eyeZ, 50, 1e-3);
  // The eye is offset from the centre, not from the origin: 10 + 100 * cos(30°) is about 96.6,
  // while its height is 100 * sin(30°) = 50.
  EXPECT_NEAR(ogl.camera.eyeX, 10 + 100 * std::cos(M_PI / 6), 1e-3);
  ogl.setOrbitCamera();
  ogl.updateCamera();
  EXPECT_EQ(ogl.camera.nearDist, 10.0f);
  EXPECT_EQ(ogl.camera.farDist, 100000.0f);
}

TEST(Camera, TurnsWaitForUpdateInOrbitMode) {
  OpenGlLib ogl("cam");
  ogl.setOrbitCamera();
  ogl.resetCamera(nullptr);
  ogl.turnCamera(15);
  ogl.tiltCamera(-5);
  EXPECT_EQ(ogl.camera.heading, 0.0f);
  EXPECT_EQ(ogl.camera.headingInc, 15.0f);
  ogl.updateCamera();
  EXPECT_EQ(ogl.camera.heading, 15.0f);
  EXPECT_EQ(ogl.camera.pitch, 45.0f);
  // The pending turn is cleared once applied, otherwise each further update would turn the camera
  // again.
  EXPECT_EQ(ogl.camera.headingInc, 0.0f);
  // The free camera scales the turn by its distance and applies it at once.
  ogl.setFreeCamera();
  ogl.camera.distance = 2000;
  ogl.camera.heading = 0;
  ogl.turnCamera(1);
  // At distance 2000 this comes to about -0.552, so a turn of +1 lowers the heading, and the
  // result is left negative instead of being wrapped to 0..360.
  const float f = float((12756.2744140625 - (2000 * 1.9 + 1913.4412109375)) / -12756.275390625);
  EXPECT_FLOAT_EQ(ogl.camera.heading, f);
}

TEST(Camera, MovesAreClampedPerStep) {
  OpenGlLib ogl("cam");
  ogl.setOrbitCamera();
  ogl.resetCamera(nullptr);
  ogl.moveCameraForward(1e9f);
  EXPECT_FLOAT_EQ(ogl.camera.centreX, -20) << "heading 0 moves along -x";
  ogl.moveCameraSideways(-1e9f);
  EXPECT_FLOAT_EQ(ogl.camera.centreY, 20);
  ogl.setFreeCamera();
  ogl.resetCamera(nullptr);
  // The free camera brings its own centre, so the step is measured as a difference; its limit is
  // 100 where the orbit camera's is 20.
  const float x = ogl.camera.centreX;
  ogl.moveCameraForward(1e9f);
  EXPECT_FLOAT_EQ(ogl.camera.centreX - x, 100);
}

TEST(Camera, ZoomLimits) {
  OpenGlLib ogl("cam");
  ogl.setOrbitCamera();
  ogl.resetCamera(nullptr);
  // 700 - 5000 would put the eye behind the centre; orbit mode holds the distance at 1.
  ogl.zoomCamera(5000);
  EXPECT_EQ(ogl.camera.distance, 1.0);
  ogl.setFreeCamera();
  Coord3D origin = {0, 0, 0};
  ogl.resetCamera(&origin);
  // More steps than needed, so the loop ends resting on the limit. That limit depends on the
  // centre being at the origin, which the reset above ensures.
  for (int i = 0; i < 200; i++) ogl.zoomCamera(100);
  EXPECT_EQ(ogl.camera.distance, 6478.13720703125) << "the globe view stops above the ground";
  Coord3D away = {1000, 0, 0};
  ogl.setCameraCentre(&away);
  ogl.camera.distance = 100;
  for (int i = 0; i < 100; i++) ogl.zoomCamera(100);
  EXPECT_LT(ogl.camera.distance, 0.0) << "away from the origin nothing stops it";
}
