#pragma once
// `ferolin --render3d PLAN.glp OUT.png|OUT.bmp [--library-dir DIR] [--size WxH] [--tilt N]
// [--turn N] [--distance N] [--gp on|off]`: one frame of the 3D window's scene, drawn off-screen.

#include <QStringList>

#include "base/BatchResult.h"

inline const QString kRender3dUsage = QStringLiteral(
    "--render3d PLAN.glp BILD.png|.bmp [--library-dir ORDNER] [--size BxH] [--tilt N] [--turn N] [--distance N] "
    "[--gp on|off]   zeichnet die 3D Ansicht des Plans als Bild");

BatchResult render3dCommand(const QStringList& operands);
