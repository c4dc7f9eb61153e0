#pragma once
// The plan window's pointer images. Where Qt has a matching shape it is used; the move pointer
// (an arrow with a dashed rectangle) and the double-arrow pointer (an arrow with a double-headed
// arrow) have none, so they are drawn into 32 x 32 pictures with the hot spot at the arrow's tip,
// once per plan window (the cursors go with the window, before the application).

#include <QCursor>

#include "editor/EditorView.h"

class PlanPointers {
 public:
  PlanPointers();
  QCursor cursor(PlanPointer pointer) const;

 private:
  QCursor move_;
  QCursor doubleArrow_;
};

// The drawn pictures, for the cursors and their tests.
QPixmap movePointerPicture();
QPixmap doubleArrowPointerPicture();
inline constexpr QPoint kPointerHotSpot{1, 1};
