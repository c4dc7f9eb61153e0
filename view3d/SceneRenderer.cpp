/*
 * Draws an OGLPicture through the fixed-function OpenGL 1.1 calls. attach must succeed first, or
 * paint does nothing. paint uses setUp to reset the state, the viewport and the projection and to
 * clear the frame. It then applies the camera from the picture's zoom, rotations and pans, draws
 * the slab faces, and finally draws the line records in batches.
 */
#include "view3d/SceneRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <cmath>

#include "view3d/OGLPicture.h"

bool SceneRenderer::attach(QOpenGLContext* context) {
  // This returns false for a null context or one without the 1.1 functions.
  gl_ = context ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context) : nullptr;
  return gl_ != nullptr && gl_->initializeOpenGLFunctions();
}

void SceneRenderer::perspective(float fovyDeg, float aspect, float zNear, float zFar, float m[16]) {
  // The matrix is a column-major perspective with f = cot(fovy / 2); for 45° f ≈ 2.414. m[11] = -1
  // puts -z into w.
  const double f = 1.0 / std::tan(fovyDeg * M_PI / 360.0);
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = float(f / aspect);
  m[5] = float(f);
  m[10] = (zFar + zNear) / (zNear - zFar);
  m[11] = -1;
  m[14] = 2 * zFar * zNear / (zNear - zFar);
}

void SceneRenderer::setUp(const OGLPicture& p, QSize size) {
  // Both sides are at least 1, so the aspect ratio never divides by zero.
  const int w = std::max(1, size.width()), h = std::max(1, size.height());
  gl_->glShadeModel(GL_SMOOTH);
  gl_->glClearDepth(1.0);
  gl_->glEnable(GL_DEPTH_TEST);
  gl_->glDepthFunc(GL_LEQUAL);
  gl_->glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  gl_->glViewport(0, 0, w, h);
  float projection[16];
  // At Zoom 1 the camera stands 2.422 units away; with a 45° view, half the surface's 2-unit
  // height subtends about 22.5°, so the surface just fills the view height.
  perspective(45, float(w) / float(h), 0.1f, 100, projection);
  gl_->glMatrixMode(GL_PROJECTION);
  gl_->glLoadMatrixf(projection);
  gl_->glMatrixMode(GL_MODELVIEW);
  gl_->glLoadIdentity();
  gl_->glClearColor(OGLPicture::GetR(p.BackColor) / 255.0f, OGLPicture::GetG(p.BackColor) / 255.0f,
                    OGLPicture::GetB(p.BackColor) / 255.0f, 1.0f);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::paint(const OGLPicture& p, QSize size) {
  if (!gl_) return;
  setUp(p, size);
  QOpenGLFunctions_1_1& gl = *gl_;
  gl.glEnable(GL_LINE_SMOOTH);
  gl.glTranslatef(0, 0, -OGLPicture::kZoomDistance * p.Zoom);
  gl.glRotatef(p.RotX, 1, 0, 0);
  gl.glRotatef(p.RotY, 0, 1, 0);
  gl.glRotatef(p.RotZ, 0, 0, 1);
  // The pans are given last, so they act first on the vertices and move the scene before it is
  // rotated.
  gl.glTranslatef(p.TransX + p.TX, p.TransY + p.TY, p.TZ);
  gl.glEnable(GL_LINE_STIPPLE);
  gl.glLineStipple(2, 0x31C7);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  for (const SlabFace& face : p.slab()) {
    gl.glColor3ub(face.red, face.green, face.blue);
    gl.glBegin(face.kind == SlabFace::Fan ? GL_TRIANGLE_FAN : GL_QUADS);
    for (const SlabFace::Vertex& v : face.points) gl.glVertex3f(v.x, v.y, v.z);
    gl.glEnd();
  }

  // One line per record in list order. Width and stippling may not change between glBegin and
  // glEnd, so a run of records with the same state shares one glBegin.
  const std::vector<LineRecord>& lines = p.lines();
  size_t i = 0;
  // stippleOn starts true to match the glEnable above. A width of -1 makes the first record with
  // any other width call glLineWidth.
  bool stippleOn = true;  // enabled above
  float width = -1;
  while (i < lines.size()) {
    const LineRecord& first = lines[i];
    if (first.stipple != stippleOn) {
      if (first.stipple) gl.glEnable(GL_LINE_STIPPLE);
      else gl.glDisable(GL_LINE_STIPPLE);
      stippleOn = first.stipple;
    }
    if (first.width != width) {
      gl.glLineWidth(first.width);
      width = first.width;
    }
    gl.glBegin(GL_LINES);
    // A run ends at a change of stipple or width, while colour may change inside a run; for
    // example, widths 1, 1, 2, 1 give three glBegin blocks.
    for (; i < lines.size() && lines[i].stipple == stippleOn && lines[i].width == width; ++i) {
      const LineRecord& r = lines[i];
      gl.glColor3ub(r.red, r.green, r.blue);
      gl.glVertex3f(r.x1, r.y1, r.z1);
      gl.glVertex3f(r.x2, r.y2, r.z2);
    }
    gl.glEnd();
  }
  gl.glFlush();
}
