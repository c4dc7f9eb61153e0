#pragma once
// "Gleis exakt positionieren": coordinates in centimetres and an angle for placing the chosen
// library track. Hidden, not destroyed, between uses.

#include <QDialog>
#include <vector>

#include "editor/commands/DialogModels.h"

class QLineEdit;
class QSlider;
class TrackViewer;
struct TrackDef;

class frmPos : public QDialog {
  Q_OBJECT

 public:
  explicit frmPos(QWidget* parent = nullptr);

  PositionDialogModel& model() { return model_; }
  // The preview shows definition `index` of `definitions`.
  void showTrack(const std::vector<TrackDef>* definitions, int index);
  QLineEdit* xBox() const { return x_; }
  QLineEdit* yBox() const { return y_; }
  QLineEdit* angleBox() const { return angle_; }
  QSlider* slider() const { return slider_; }
  TrackViewer* preview() const { return preview_; }

 private:
  PositionDialogModel model_;
  TrackViewer* preview_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* angle_;
  QSlider* slider_;
};
