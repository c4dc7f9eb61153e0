// One frame of the 3D view of a generated 10 000-track plan, against the same line records drawn by
// a plain GL loop in list order (state set only where it changes) in the same context, at the same
// size and with the same state enabled. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <cstdio>
#include <memory>

#include "base/UserDialogs.h"
#include "bench/support/BenchMain.h"
#include "bench/support/GeneratedPlan.h"
#include "render/PlanPicture.h"
#include "view3d/OffscreenView.h"
#include "view3d/SceneRenderer.h"
#include "view3d/View3DModel.h"

namespace {

constexpr QSize kSize{800, 600};

// The plan's scene as the window builds it, and one GL context with a framebuffer of the window's
// size that both benchmarks draw into.
struct Setup {
  bench_plan::Scene plan;
  SilentDialogs dialogs;
  PlanPicture picture{dialogs};
  PlanToolSettings settings;
  PlanToolContext context;
  std::unique_ptr<View3DModel> model;
  QOffscreenSurface surface;
  QOpenGLContext gl;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  SceneRenderer renderer;
  bool ok = false;

  Setup() {
    picture.createPlan(bench_plan::kPlanSize, bench_plan::kPlanSize);
    picture.setTracks(&plan.store);
    settings.ShowGP = false;  // the lines alone: the baseline has no slab
    context.picture = &picture;
    context.settings = &settings;
    model = std::make_unique<View3DModel>(context);
    model->open(kSize);
    surface.setFormat(view3dFormat());
    surface.create();
    gl.setFormat(view3dFormat());
    if (!gl.create() || !gl.makeCurrent(&surface)) return;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, format);
    ok = fbo->bind() && renderer.attach(&gl);
  }
};

// Made on first use and dropped in reportRatios, while the application (and its GL) still exists.
std::unique_ptr<Setup> theSetup;
Setup& setup() {
  if (!theSetup) theSetup = std::make_unique<Setup>();
  return *theSetup;
}

void BM_Frame3D(benchmark::State& state) {
  Setup& s = setup();
  if (!s.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) {
    s.renderer.paint(s.model->picture(), kSize);
    s.renderer.functions()->glFinish();
  }
  state.counters["lines"] = double(s.model->picture().lines().size());
}
BENCHMARK(BM_Frame3D)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same records by hand: the same projection, transform and enabled state, then one line each.
void BM_PlainGLLoop(benchmark::State& state) {
  Setup& s = setup();
  if (!s.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  QOpenGLFunctions_1_1& gl = *s.renderer.functions();
  const OGLPicture& p = s.model->picture();
  for (auto _ : state) {
    gl.glViewport(0, 0, kSize.width(), kSize.height());
    float projection[16];
    SceneRenderer::perspective(45, float(kSize.width()) / float(kSize.height()), 0.1f, 100, projection);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixf(projection);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glClearColor(1, 1, 1, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glTranslatef(0, 0, -OGLPicture::kZoomDistance * p.Zoom);
    gl.glRotatef(p.RotX, 1, 0, 0);
    gl.glRotatef(p.RotZ, 0, 0, 1);
    gl.glTranslatef(p.TransX, 0, 0);
    gl.glLineStipple(2, 0x31C7);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bool stipple = false;
    gl.glDisable(GL_LINE_STIPPLE);
    float width = -1;
    for (const LineRecord& r : p.lines()) {
      if (r.stipple != stipple) {
        if (r.stipple) gl.glEnable(GL_LINE_STIPPLE);
        else gl.glDisable(GL_LINE_STIPPLE);
        stipple = r.stipple;
      }
      if (r.width != width) {
        gl.glLineWidth(r.width);
        width = r.width;
      }
      gl.glBegin(GL_LINES);
      gl.glColor3ub(r.red, r.green, r.blue);
      gl.glVertex3f(r.x1, r.y1, r.z1);
      gl.glVertex3f(r.x2, r.y2, r.z2);
      gl.glEnd();
    }
    gl.glFlush();
    gl.glFinish();
  }
}
BENCHMARK(BM_PlainGLLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

void reportRatios(const BenchTimes& times) {
  theSetup.reset();
  if (times.real("BM_Frame3D") > 0 && times.real("BM_PlainGLLoop") > 0)
    std::printf("3D frame / plain GL loop: %.2f real time, %.2f CPU time (goal: at most 1.30)\n",
                ratio(times.real("BM_Frame3D"), times.real("BM_PlainGLLoop")),
                ratio(times.cpu("BM_Frame3D"), times.cpu("BM_PlainGLLoop")));
}
