/*
 * Declares the properties dialog for one placed track; the getters expose the preview and the
 * three value labels so callers can inspect what the dialog shows.
 */
#pragma once
// "Eigenschaften" of one placed track: preview, library, description and order number.

#include <QDialog>
#include <vector>

#include "app/TrackPropertiesModel.h"
#include "render/DisplaySettings.h"

class QLabel;
class TrackViewer;
struct TrackDef;

class TrackPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog is filled once from these arguments in the constructor and has no method that
  // changes them later.
  TrackPropertiesDialog(const TrackProperties& properties, const std::vector<TrackDef>* definitions,
                        const DisplaySettings& display, QWidget* parent = nullptr);

  TrackViewer* preview() const { return preview_; }
  QLabel* libraryLabel() const { return library_; }
  QLabel* descriptionLabel() const { return description_; }
  QLabel* orderNumberLabel() const { return orderNumber_; }

 private:
  TrackViewer* preview_;
  QLabel* library_;
  QLabel* description_;
  QLabel* orderNumber_;
};
