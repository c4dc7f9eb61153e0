#pragma once
// Turning the selection (or the current track) about a pivot, and the rotate handle's drag.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Pivot codes with the captions of the rotate dialog, in code order.
inline const std::array<QString, 6> kPivotCaptions = {
    QStringLiteral("Mittelpunkt"),        QStringLiteral("Linke obere Ecke"),  QStringLiteral("Rechte obere Ecke"),
    QStringLiteral("Linke untere Ecke"),  QStringLiteral("Rechte untere Ecke"), QStringLiteral("Nullpunkt")};
// The angles of the "&Drehen" submenus.
inline constexpr std::array<float, 6> kMenuAngles = {10, 15, 30, 45, 90, 180};

// Beyond one turn either way the angle loses whole turns (keeping its sign); 360, -360 and the
// angles between stay as they are. Not finite: returned unchanged (RotateTracks refuses it).
float reduceRotation(float Winkel);
// The pivot for code `MittelPunkt` over the box of the turned images; any other code: origin.
QPointF pivotPoint(const QRectF& box, int MittelPunkt);

// What turning does around the turn itself.
struct RotateSteps {
  bool Draw = true;     // redraw, reselect and search connections afterwards
  bool Size = true;     // a freshly placed handle afterwards (else it shows again where it was left)
  bool Redraw = false;  // passed to clearing the selection display
  bool Record = true;   // a step of its own (not when it is part of another command's step)
};
void RotateTracks(CommandContext& c, float Winkel, int MittelPunkt, RotateSteps steps = {});
// A menu angle about the pivot LastMP.
void rotateByMenu(CommandContext& c, float Winkel);

// The handle drag: press inside the circle (true when the drag started), pointer moves, release.
bool startHandleDrag(CommandContext& c, QPointF p);
void dragHandle(CommandContext& c, QPointF p);
void finishHandleDrag(CommandContext& c);
// "Die Gleise werden um N Grad gedreht" for the handle's present direction.
QString handleStatus(const RotateHandle& handle);

}  // namespace editcmd
