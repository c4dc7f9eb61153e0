#pragma once
// What the rotate dialog, the exact position dialog and the plan move dialog hold and compute,
// apart from their widgets: the number boxes with their key filter, the sliders, and the values
// "&OK" hands on. The dialogs are hidden, not destroyed, so these values last between uses.

#include <QString>
#include <optional>

// A text box for a number: keys pass through FilterNumberKey.
class NumberBox {
 public:
  // The longest text the box takes: ten characters are any angle or distance a plan needs, and
  // keep typed numbers far from where a float loses whole units.
  static constexpr int kMaxLength = 10;
  NumberBox(QString initial, bool allowMinus) : text_(std::move(initial)), allowMinus_(allowMinus) {}
  const QString& text() const { return text_; }
  void setText(const QString& text) { text_ = text; }
  bool allowsMinus() const { return allowMinus_; }
  // One key typed at the end of the text; false when the filter swallowed it or the text is
  // already kMaxLength long. Backspace removes the last character; enter changes nothing.
  bool typeKey(int keyAscii);
  // Replaces the text by typing `keys` one by one.
  void typeText(const QString& keys);
  // The text as a number; 0 when it cannot be read.
  double value() const;

 private:
  QString text_;
  bool allowMinus_;
};

// A slider 0..360 that follows an angle text: only whole values it can take move it.
struct AngleSlider {
  static constexpr int kMinimum = 0;
  static constexpr int kMaximum = 360;
  int value = 0;
  // The text changed: the slider follows when the text's whole-number value lies in its range
  // (the rotate dialog also requires the value to be below 361).
  void follow(const NumberBox& box);
};

class RotateDialogModel {
 public:
  explicit RotateDialogModel(int LastMP) : pivot(LastMP >= 0 && LastMP <= 5 ? LastMP : 0) {}
  NumberBox angle{QStringLiteral("0"), false};
  AngleSlider slider;
  int pivot;  // the list position, a pivot code 0..5

  void typeAngle(const QString& keys);
  void setSlider(int value);
  struct Result {
    float angle;
    int pivot;
  };
  Result accept() const { return {float(angle.value()), pivot}; }
};

class PositionDialogModel {
 public:
  NumberBox x{QStringLiteral("0"), false};
  NumberBox y{QStringLiteral("0"), false};
  NumberBox angle{QStringLiteral("0"), false};
  AngleSlider slider;

  void typeAngle(const QString& keys);
  void setSlider(int value);
  struct Result {
    float x;  // plan units
    float y;
    float angle;
  };
  Result accept() const { return {float(x.value() * 4), float(y.value() * 4), float(angle.value())}; }
};

class MovePlanDialogModel {
 public:
  NumberBox x{QStringLiteral("0,0"), true};
  NumberBox y{QStringLiteral("0,0"), true};
  struct Result {
    float dx;  // plan units
    float dy;
  };
  Result accept() const { return {float(x.value() * 4), float(y.value() * 4)}; }
};
