#pragma once
// A number box for an angle with its slider 0..360, kept in step with an AngleSlider model.

#include <QWidget>
#include <functional>

#include "editor/commands/DialogModels.h"

class QLineEdit;
class QSlider;

// Connects `box` and `slider` to `model` and `text`: typing moves the slider where it can,
// moving the slider writes its value into the box.
void bindAngleSlider(QLineEdit* box, QSlider* slider, NumberBox& text, AngleSlider& model,
                     const std::function<void(int)>& sliderMoved);
QSlider* makeAngleSlider(QWidget* parent);
