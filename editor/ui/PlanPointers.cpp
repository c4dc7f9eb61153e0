#include "editor/ui/PlanPointers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <vector>

namespace {

constexpr int kPointerSize = 32;

// A transparent 32 x 32 picture with the ordinary arrow, its tip at the hot spot, and whatever
// `addSign` draws beside it (black on a white outline, so it shows on any plan colour).
template <class AddSign>
QPixmap arrowWith(AddSign addSign) {
  QPixmap picture(kPointerSize, kPointerSize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  const QPolygon arrow({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}});
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  addSign(p);
  return picture;
}

// Lines drawn black over white lines two pixels wider, all white ones first so that no outline
// covers a black line drawn before it.
void outlinedLines(QPainter& p, const std::vector<QLineF>& lines) {
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
  for (const QLineF& l : lines) p.drawLine(l);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
  for (const QLineF& l : lines) p.drawLine(l);
}

}  // namespace

QPixmap movePointerPicture() {
  return arrowWith([](QPainter& p) {
    const QRect r(13, 18, 16, 11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(r);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(r);
  });
}

QPixmap doubleArrowPointerPicture() {
  return arrowWith([](QPainter& p) {
    const int y = 24;
    outlinedLines(p, {QLineF(14, y, 29, y), QLineF(14, y, 18, y - 4), QLineF(14, y, 18, y + 4),
                      QLineF(29, y, 25, y - 4), QLineF(29, y, 25, y + 4)});
  });
}

PlanPointers::PlanPointers()
    : move_(movePointerPicture(), kPointerHotSpot.x(), kPointerHotSpot.y()),
      doubleArrow_(doubleArrowPointerPicture(), kPointerHotSpot.x(), kPointerHotSpot.y()) {}

QCursor PlanPointers::cursor(PlanPointer pointer) const {
  switch (pointer) {
    case PlanPointer::Crosshair: return Qt::CrossCursor;
    case PlanPointer::NoEntry: return Qt::ForbiddenCursor;
    case PlanPointer::Move: return move_;
    case PlanPointer::FourHeaded: return Qt::SizeAllCursor;
    case PlanPointer::Plus: return Qt::DragCopyCursor;
    case PlanPointer::DoubleArrow: return doubleArrow_;
    case PlanPointer::Busy: return Qt::WaitCursor;
    case PlanPointer::Default: break;
  }
  return Qt::ArrowCursor;
}
