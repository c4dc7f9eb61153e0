/*
 * Builds the angle slider over the range AngleSlider gives and binds it to a text box. Typed text
 * passes through the NumberBox into the AngleSlider model and then onto the slider. Slider moves
 * go to the callback and are written back into the box.
 */
#include "editor/ui/dialogs/AngleSliderBox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

QSlider* makeAngleSlider(QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(AngleSlider::kMinimum, AngleSlider::kMaximum);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(90);
  return slider;
}

void bindAngleSlider(QLineEdit* box, QSlider* slider, NumberBox& text, AngleSlider& model,
                     const std::function<void(int)>& sliderMoved) {
  QObject::connect(box, &QLineEdit::textChanged, slider, [box, slider, &text, &model](const QString& t) {
    text.setText(t);
    model.follow(text);
    // Blocking the slider's signals keeps this update from firing valueChanged, which would call
    // sliderMoved and overwrite the box the user is typing in.
    const QSignalBlocker block(slider);
    slider->setValue(model.value);
    (void)box;
  });
  QObject::connect(slider, &QSlider::valueChanged, box, [box, sliderMoved](int v) {
    sliderMoved(v);
    const QSignalBlocker block(box);
    box->setText(QString::number(v));
  });
}
