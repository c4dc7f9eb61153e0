#pragma once
// The parts list window ("Stückliste") and the area dialog ("Geschätzte Fläche"): they show the
// filled list and the computed area and forward their buttons.

#include <QDialog>
#include <functional>

#include "tools/PartsList.h"
#include "tools/PlanArea.h"

class QTableWidget;

class PartsListWindow : public QDialog {
  Q_OBJECT
 public:
  // `print` prints the list ("&Drucken").
  PartsListWindow(const PartsList& list, std::function<void()> print, QWidget* parent);
  QTableWidget* grid() const { return grid_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void sizeColumns();
  QTableWidget* grid_;
};

class AreaWindow : public QDialog {
  Q_OBJECT
 public:
  // `create` turns the area into a baseboard ("Grundplatte erstellen").
  AreaWindow(const PlanArea& area, std::function<void()> create, QWidget* parent);
};
