#pragma once
// The 3D view command as the shell calls it, and its script and batch sides.

#include <QImage>
#include <QSize>
#include <QString>

#include "render/PlanToolContext.h"

// The whole command: opens the window over the context's plan (in a script, the window takes the
// following `view3d` lines) and stores the baseboard choice when it closes. A 3D failure while
// opening does not stop it. Defined with the window's widgets (view3d/ui/Show3DView.cpp).
void show3DView(PlanToolContext& context);

// The window's script side, without widgets: the scene drawn off-screen on a control of `size`
// (the GL context is only tried there; without one the message is shown once and the window goes
// on showing its background), then `view3d key Up|Down|Left|Right`, `view3d drag DX DY`, `view3d wheel N`
// (both print `BARS tilt=.. turn=.. distance=..`), `view3d gp on|off`,
// `view3d save`, `view3d close` until it closes.
inline constexpr QSize kScriptControlSize{800, 600};
void run3DViewScript(PlanToolContext& context, QSize size = kScriptControlSize);

// `view3d`: opens the 3D view in a script as the menu does.
PlanToolScriptTable view3dScriptCommands();

// One frame of the window's scene for a batch run: bars at `tilt`, `turn`, `distance`, baseboard
// per `gp`, on a control of `size`.
struct Render3DFrame {
  QImage image;    // null when no context could be made
  QString failure; // the message of the step that failed
  int lines = 0;   // line records of the scene
};
Render3DFrame renderFrame3D(PlanToolContext& context, QSize size, int tilt, int turn, int distance, bool gp);
