#pragma once
// "Optionen": five tabs over the options model; every control forwards to the model and shows it.

#include <QDialog>
#include <QMap>

#include "app/OptionsModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(OptionsModel& model, OptionsTarget& target, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  // The check box, text box and radio buttons by the names the model gives its controls.
  QCheckBox* check(const QString& name) const { return checks_.value(name); }
  QLineEdit* box(const QString& name) const { return boxes_.value(name); }
  QRadioButton* markButton(int mark) const { return marks_[mark]; }
  QListWidget* colorList() const { return colorList_; }
  QListWidget* libraryList() const { return libraryList_; }
  QLabel* colorLabel() const { return colorLabel_; }
  QPushButton* changeColorButton() const { return changeColor_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* addLibraryButton() const { return addLibrary_; }
  QLabel* libraryValue(const QString& name) const { return libraryValues_.value(name); }

  // Shows the model in every control.
  void refresh();

 private:
  QWidget* generalTab();
  QWidget* displayTab();
  QWidget* librariesTab();
  QWidget* constructionTab();
  QWidget* checksTab();
  QCheckBox* addCheck(const QString& name, const QString& caption, QWidget* parent);
  QLineEdit* addBox(const QString& name, bool numeric, QWidget* parent);
  // Runs a model step and shows the outcome.
  template <class F>
  void act(F&& step) {
    step();
    refresh();
  }

  OptionsModel& model_;
  OptionsTarget& target_;
  QTabWidget* tabs_;
  QMap<QString, QCheckBox*> checks_;
  QMap<QString, QLineEdit*> boxes_;
  QRadioButton* marks_[3]{};
  QLabel* rasterLabel_ = nullptr;
  QLabel* rasterUnit_ = nullptr;
  QListWidget* colorList_ = nullptr;
  QLabel* colorLabel_ = nullptr;
  QLabel* swatch_ = nullptr;
  QPushButton* changeColor_ = nullptr;
  QListWidget* libraryList_ = nullptr;
  QPushButton* addLibrary_ = nullptr;
  QMap<QString, QLabel*> libraryValues_;
  QPushButton* ok_ = nullptr;
  QPushButton* apply_ = nullptr;
};
