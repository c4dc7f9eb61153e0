#pragma once
// The dialog "Nicht geladene Gleisbibliotheken": lists the libraries that are only opened and loads
// the checked ones.

#include <QDialog>

class LibrarySet;
class QListWidget;
class QPushButton;

class UnloadedLibrariesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UnloadedLibrariesDialog(LibrarySet& libraries, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QPushButton* loadButton() const { return load_; }
  // Indices in Biblios of every checked entry.
  std::vector<int> checkedLibraries() const;

 private:
  void load();
  void updateLoadButton();

  LibrarySet* libraries_;
  std::vector<int> indices_;
  QListWidget* list_;
  QPushButton* load_;
};
