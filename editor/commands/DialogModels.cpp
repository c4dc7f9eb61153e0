/*
 * Handles keys for the dialogs' number boxes and keeps each angle slider in step with its text
 * box, whichever side the user changes.
 */
#include "editor/commands/DialogModels.h"

#include <cmath>

#include "base/KeyFilter.h"
#include "base/NumberFormat.h"

bool NumberBox::typeKey(int keyAscii) {
  const int key = FilterNumberKey(keyAscii, allowMinus_);
  if (key == 0) return false;
  if (key == 8) text_.chop(1);
  else if (key == 13) return true;
  else if (text_.size() >= kMaxLength) return false;
  else text_.append(QChar(key));
  return true;
}

void NumberBox::typeText(const QString& keys) {
  text_.clear();
  // Keys that the filter or the length limit refuses are dropped, and the keys after them still go
  // in.
  for (QChar ch : keys) typeKey(ch.unicode());
}

double NumberBox::value() const { return parseDecimal(text_).value_or(0.0); }

void AngleSlider::follow(const NumberBox& box) {
  const std::optional<double> v = parseDecimal(box.text());
  // Example: "360.7" passes the 361 test but rounds to 361, above kMaximum, so the slider stays
  // put; "359.6" moves it to 360.
  if (!v || !std::isfinite(*v) || *v >= 361) return;
  const long whole = std::lround(*v);
  if (whole >= kMinimum && whole <= kMaximum) value = int(whole);
}

void RotateDialogModel::typeAngle(const QString& keys) {
  angle.typeText(keys);
  slider.follow(angle);
}

void RotateDialogModel::setSlider(int value) {
  slider.value = value;
  angle.setText(QString::number(value));
}

void PositionDialogModel::typeAngle(const QString& keys) {
  angle.typeText(keys);
  slider.follow(angle);
}

void PositionDialogModel::setSlider(int value) {
  slider.value = value;
  angle.setText(QString::number(value));
}
