#pragma once
// The estimated area of the plan: the tracks' extent plus a margin, the proportional sketch of
// the area dialog and the rectangular baseboard made from it.

#include <QRect>
#include <QSize>
#include <QString>

class Plan;

namespace area_texts {
inline const QString kCaption = QStringLiteral("Geschätzte Fläche");
inline const QString kFrame = QStringLiteral("Fläche des Gleisplans");
inline const QString kExplanation =
    QStringLiteral("Geschätzte Fläche des Gleisplans (Größe des Gleisplans + 10cm als Rand):");
inline const QString kPlanLabel = QStringLiteral("Gleisplan");
inline const QString kNoPlanLabel = QStringLiteral("Gleisplan nicht vorhanden");
inline const QString kUnknownSize = QStringLiteral("Größe des Gleisplans ist unbekannt, da keine Gleise verlegt sind.");
inline const QString kCreateBaseboard = QStringLiteral("Grundplatte erstellen");
}  // namespace area_texts

// The sketch box and the rectangle's size before it takes the plan's proportions (pixels).
inline constexpr QSize kSketchFrame{220, 140};
inline constexpr int kSketchSide = 120;

struct PlanArea {
  bool empty = true;
  // The tracks' hit rectangles widened by 10 plan units (left, top, right, bottom).
  int left = 0, top = 0, right = 0, bottom = 0;
  // The kept size in plan units: extent + 20; and in whole centimetres, halves to even.
  int width = 0, height = 0;
  int widthCm = 0, heightCm = 0;
  QString sizeText;
  // The board's rectangle in the sketch box; the label's text.
  QRect sketch;
  QString sketchLabel;
};

PlanArea planArea(const Plan& plan);

// "Grundplatte erstellen": the plan's baseboard becomes a rectangle of the area's size (cm).
// Returns whether the record changed; an empty plan changes nothing.
bool createBaseboardFromArea(Plan& plan, const PlanArea& area);
