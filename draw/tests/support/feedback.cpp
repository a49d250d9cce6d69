// OpenGL feedback capture for the draw tests (see feedback.h).
#include "draw/tests/support/feedback.h"

#include <GL/gl.h>

#include "draw/tests/support/offscreen_gl.h"

// Runs a drawing callback in feedback mode and decodes the float stream it leaves into lines,
// polygons and points. Each record is a token followed by its data, with three floats per vertex,
// so the decoder must consume exactly that much to land on the next token. worldOf maps captured
// window coordinates back to world units of a square, centred view.
Feedback captureFeedback(const std::function<void()>& draw) {
  static std::vector<GLfloat> buffer(1 << 20);
  Feedback out;
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  GLint n = glRenderMode(GL_RENDER);
  if (n < 0) {
    out.overflow = true;
    return out;
  }
  auto vertex = [&](GLint& i) {
    FbVertex v{buffer[size_t(i)], buffer[size_t(i) + 1], buffer[size_t(i) + 2]};
    i += 3;
    return v;
  };
  for (GLint i = 0; i < n;) {
    const GLint token = GLint(buffer[size_t(i++)]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      FbVertex a = vertex(i);
      FbVertex b = vertex(i);
      out.lines.emplace_back(a, b);
    } else if (token == GL_POLYGON_TOKEN) {
      const GLint count = GLint(buffer[size_t(i++)]);
      std::vector<FbVertex> poly;
      for (GLint k = 0; k < count; k++) poly.push_back(vertex(i));
      out.polygons.push_back(poly);
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      out.points.push_back(vertex(i));
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i++;
    } else {
      // The length of an unknown record is unknown too, so the rest cannot be decoded.
      break;
    }
  }
  return out;
}

void setWorldView(double half) {
  glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-half, half, -half, half, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

double worldOf(float window, double half) {
  // With half 20, window 150 gives (150 - 100) * 20 / 100 = 10.
  return (double(window) - kTestSurfaceSize / 2.0) * half / (kTestSurfaceSize / 2.0);
}
