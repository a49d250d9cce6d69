// The matrices of drawing in window pixels: the texture, projection and model-view matrices
// pushed and set so that x and y are the window's pixels over a width by height viewport from
// the window's corner, and popped again in the same order.
#pragma once

#include <GL/gl.h>

// Pushes the three matrices, makes them an orthographic window of width by height with depth
// from zNear to zFar, and sets the viewport to it; the model-view matrix is current after.
inline void pushWindowMatrices(GLint width, GLint height, GLdouble zNear, GLdouble zFar) {
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, width, height);
}

// Pops what pushWindowMatrices pushed; the model-view matrix is current after.
inline void popWindowMatrices() {
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
