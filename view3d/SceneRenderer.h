#pragma once
// Draws an OGLPicture with legacy OpenGL (1.1, compatibility profile, depth buffer) into whatever
// is current: the window's GL widget or the off-screen framebuffer. Viewport and projection are
// set on every paint, so a resize between paints needs no call of its own.

#include <QSize>

class OGLPicture;
class QOpenGLContext;
class QOpenGLFunctions_1_1;

class SceneRenderer {
 public:
  // The legacy functions of `context`, which must be current; false when it has none.
  bool attach(QOpenGLContext* context);
  // Clears to BackColor and draws the slab and every line of `picture` on a surface of `size`
  // pixels. Leaves the drawing in the pipeline (no finish): the caller swaps or reads it back.
  void paint(const OGLPicture& picture, QSize size);

  // The projection both the renderer and its benchmark baseline load: a vertical field of view of
  // `fovyDeg`, as the GL utility library's perspective builds it (column-major).
  static void perspective(float fovyDeg, float aspect, float zNear, float zFar, float out[16]);

  QOpenGLFunctions_1_1* functions() const { return gl_; }

 private:
  void setUp(const OGLPicture& picture, QSize size);
  QOpenGLFunctions_1_1* gl_ = nullptr;
};
