/*
 * Builds the options dialog as five tabs of check boxes, text fields, radio buttons and lists, and
 * keeps them in step with an OptionsModel. Each named control is filed in checks_, boxes_ or
 * libraryValues_ under the model's control name, so that refresh can match the entries of
 * model_.controls() back to widgets. User actions are handed to the model, most through act, and
 * refresh copies the model's state back into the widgets. OK and Übernehmen both push the model
 * into target_ through model_.apply, and only OK can close the dialog.
 */
#include "app/ui/OptionsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/ui/NumberKeyFilter.h"

namespace {
// Unpacks a color held as one integer with red in the low byte, then green, then blue. For example
// 0x00FF00 gives rgb(0,255,0) and 0x0000FF gives rgb(255,0,0).
QString swatchStyle(long color) {
  return QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
      .arg(color & 0xFF)
      .arg((color >> 8) & 0xFF)
      .arg((color >> 16) & 0xFF);
}
}  // namespace

OptionsDialog::OptionsDialog(OptionsModel& model, OptionsTarget& target, QWidget* parent)
    : QDialog(parent), model_(model), target_(target) {
  setWindowTitle(QStringLiteral("Optionen"));
  auto* layout = new QVBoxLayout(this);
  // The order the pages are added sets their indices, which model_.tab stores and refresh restores
  // through setCurrentIndex.
  tabs_ = new QTabWidget(this);
  tabs_->addTab(generalTab(), OptionsModel::tabNames()[OptionsModel::Allgemein]);
  tabs_->addTab(displayTab(), OptionsModel::tabNames()[OptionsModel::Darstellung]);
  tabs_->addTab(librariesTab(), OptionsModel::tabNames()[OptionsModel::Gleisbibliotheken]);
  tabs_->addTab(constructionTab(), OptionsModel::tabNames()[OptionsModel::Konstruktion]);
  tabs_->addTab(checksTab(), OptionsModel::tabNames()[OptionsModel::Pruefen]);
  layout->addWidget(tabs_);
  // Switching tabs records the new index in the model; refresh blocks this signal while it
  // restores the index, so restoring does not write it back.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { model_.tab = tab; });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  apply_ = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
  ok_->setDefault(true);
  for (QPushButton* b : {ok_, cancel, apply_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // The dialog closes only when apply reports success; refresh runs either way, so a refused apply
  // still shows the model's current values.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (model_.apply(target_)) accept();
    refresh();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Unlike OK, Übernehmen ignores apply's result and leaves the dialog open.
  connect(apply_, &QPushButton::clicked, this, [this] { act([this] { model_.apply(target_); }); });
  refresh();
}

// Reacts to clicked rather than toggled, so the setChecked calls in refresh do not feed back into
// the model. "AutomatischLaden" goes to clickAutoLoad without the new state; every other box
// passes its state to setCheck under its name.
QCheckBox* OptionsDialog::addCheck(const QString& name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  checks_.insert(name, box);
  connect(box, &QCheckBox::clicked, this, [this, name](bool on) {
    act([&] {
      if (name == QLatin1String("AutomatischLaden")) model_.clickAutoLoad();
      else model_.setCheck(name, on);
    });
  });
  return box;
}

// Numeric fields are limited to NumberBox::kMaxLength characters and sized to that many zeros plus
// two, and a NumberKeyFilter is attached to filter keys.
QLineEdit* OptionsDialog::addBox(const QString& name, bool numeric, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  boxes_.insert(name, box);
  if (numeric) {
    box->setMaxLength(NumberBox::kMaxLength);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (NumberBox::kMaxLength + 2));
    new NumberKeyFilter(box, false);
  }
  // textEdited fires only for the user's typing, not for setText, so refresh can rewrite a field
  // without calling setText here. Edits go straight to the model on each keystroke, without act.
  connect(box, &QLineEdit::textEdited, this, [this, name](const QString& text) { model_.setText(name, text); });
  return box;
}

QWidget* OptionsDialog::generalTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* files = new QGroupBox(QStringLiteral("Gleisplan-Dateien"), page);
  auto* filesLayout = new QVBoxLayout(files);
  filesLayout->addWidget(new QLabel(QStringLiteral("Eingetragener Autor für die Gleisplandateien:"), files));
  filesLayout->addWidget(addBox(QStringLiteral("Author"), false, files));
  filesLayout->addWidget(addCheck(
      QStringLiteral("SaveBiblios"),
      QStringLiteral("Gleisbibliotheken in Gleisplänen speichern, wenn diese keine Standardbibliothek sind"), files));
  layout->addWidget(files);

  auto* paths = new QGroupBox(QStringLiteral("Pfade"), page);
  auto* pathsLayout = new QGridLayout(paths);
  pathsLayout->addWidget(new QLabel(QStringLiteral("Pfad, indem die Gleisbibliotheken gesucht werden:"), paths), 0, 0, 1, 2);
  pathsLayout->addWidget(addBox(QStringLiteral("BiblioPath"), false, paths), 1, 0);
  auto* search = new QPushButton(QStringLiteral("Suchen..."), paths);
  pathsLayout->addWidget(search, 1, 1);
  connect(search, &QPushButton::clicked, this,
          [this] { act([this] { model_.searchLibraryFolder(*target_.dialogs, target_.appPath); }); });
  // The sound folder is shown and kept; its label and button stay hidden.
  pathsLayout->addWidget(addBox(QStringLiteral("SoundPath"), false, paths), 2, 0);
  layout->addWidget(paths);

  auto* safety = new QGroupBox(QStringLiteral("Rückgängig und Sicherung"), page);
  auto* s = new QGridLayout(safety);
  s->addWidget(new QLabel(QStringLiteral("Rückgängig-Schritte:"), safety), 0, 0);
  // The range shown beside the field comes from kUndoStepsMin and kUndoStepsMax.
  s->addWidget(addBox(QStringLiteral("UndoSteps"), true, safety), 0, 1);
  s->addWidget(new QLabel(QStringLiteral("(%1 bis %2)").arg(kUndoStepsMin).arg(kUndoStepsMax), safety), 0, 2);
  s->addWidget(new QLabel(QStringLiteral("Automatisch sichern alle"), safety), 1, 0);
  s->addWidget(addBox(QStringLiteral("AutoSaveMinutes"), true, safety), 1, 1);
  s->addWidget(new QLabel(QStringLiteral("Minuten  (0 = nie)"), safety), 1, 2);
  s->setColumnStretch(3, 1);
  layout->addWidget(safety);
  layout->addStretch();
  return page;
}

QWidget* OptionsDialog::displayTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* general = new QGroupBox(QStringLiteral("Allgemein"), page);
  auto* g = new QGridLayout(general);
  g->addWidget(addCheck(QStringLiteral("Schwellen"), QStringLiteral("Gleisschwellen zeichen"), general), 0, 0, 1, 3);
  g->addWidget(addCheck(QStringLiteral("Bett"), QStringLiteral("Gleisbett zeichnen"), general), 1, 0, 1, 3);
  // refresh enables the raster spacing label and its unit only while model_.Raster is set.
  g->addWidget(addCheck(QStringLiteral("Raster"), QStringLiteral("Raster anzeigen"), general), 2, 0, 1, 3);
  rasterLabel_ = new QLabel(QStringLiteral("Rasterabstand:"), general);
  g->addWidget(rasterLabel_, 3, 0);
  g->addWidget(addBox(QStringLiteral("RasterAbstand"), true, general), 3, 1);
  rasterUnit_ = new QLabel(QStringLiteral("cm  (min. 1 cm)"), general);
  g->addWidget(rasterUnit_, 3, 2);
  g->addWidget(addCheck(QStringLiteral("DrawText"), QStringLiteral("Bestellnummern zeichnen"), general), 4, 0, 1, 3);
  g->addWidget(addCheck(QStringLiteral("DrawByMove"), QStringLiteral("Gleise beim Verschieben anzeigen (langsam)"), general),
               5, 0, 1, 3);
  layout->addWidget(general, 0, 0);

  auto* marking = new QGroupBox(QStringLiteral("Gleismarkierung"), page);
  auto* m = new QVBoxLayout(marking);
  const QString captions[3] = {QStringLiteral("mit einem Rahmen "), QStringLiteral("durch andere Farbe"),
                               QStringLiteral("Beides")};
  // The button's index is the value handed to setMark, and refresh checks the button whose index
  // equals model_.Mark.
  for (int i = 0; i < 3; ++i) {
    marks_[i] = new QRadioButton(captions[i], marking);
    m->addWidget(marks_[i]);
    connect(marks_[i], &QRadioButton::clicked, this, [this, i] { act([&] { model_.setMark(i); }); });
  }
  m->addStretch();
  layout->addWidget(marking, 1, 0);

  auto* colours = new QGroupBox(QStringLiteral("Farben"), page);
  auto* c = new QGridLayout(colours);
  // Rows follow colorNames(), so a row number serves as an index both into model_.colors and for
  // model_.selectedColor.
  colorList_ = new QListWidget(colours);
  colorList_->addItems(OptionsModel::colorNames());
  c->addWidget(colorList_, 0, 0, 1, 2);
  colorLabel_ = new QLabel(colours);
  c->addWidget(colorLabel_, 1, 0);
  swatch_ = new QLabel(colours);
  swatch_->setFixedSize(48, 20);
  c->addWidget(swatch_, 1, 1);
  changeColor_ = new QPushButton(QStringLiteral("Farbe ändern"), colours);
  c->addWidget(changeColor_, 2, 0, 1, 2);
  // The clicked row, not the item text, identifies the color for clickColor.
  connect(colorList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { act([&] { model_.clickColor(colorList_->row(item)); }); });
  connect(changeColor_, &QPushButton::clicked, this, [this] { act([this] { model_.changeColor(*target_.dialogs); }); });
  layout->addWidget(colours, 0, 1, 2, 1);
  return page;
}

QWidget* OptionsDialog::librariesTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Verfügbare Gleisbibliotheken:"), page));
  libraryList_ = new QListWidget(page);
  layout->addWidget(libraryList_);
  // Libraries are identified by their displayed text; refresh finds the row again by looking up
  // model_.libraryName in model_.libraryList.
  connect(libraryList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { act([&] { model_.clickLibrary(item->text()); }); });
  addLibrary_ = new QPushButton(QStringLiteral("&Bibliothek hinzufügen"), page);
  layout->addWidget(addLibrary_, 0, Qt::AlignLeft);
  connect(addLibrary_, &QPushButton::clicked, this, [this] { act([this] { addLibraryFile(target_); }); });

  auto* properties = new QGroupBox(QStringLiteral("Eigenschaften"), page);
  auto* p = new QGridLayout(properties);
  // These labels are also the keys in libraryValues_, so controls named "Name", "Status", "Spur"
  // or "Gleise" fill the value column beside them.
  const QStringList names{QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Spur"), QStringLiteral("Gleise")};
  for (int row = 0; row < names.size(); ++row) {
    p->addWidget(new QLabel(names[row] + QLatin1Char(':'), properties), row, 0);
    auto* value = new QLabel(properties);
    libraryValues_.insert(names[row], value);
    p->addWidget(value, row, 1);
  }
  p->setColumnStretch(1, 1);
  // Placed in the row after the property lines: with four names that is row 4, spanning both
  // columns.
  p->addWidget(addCheck(QStringLiteral("AutomatischLaden"), QStringLiteral("Automatisch Laden"), properties),
               int(names.size()), 0, 1, 2);
  layout->addWidget(properties);
  return page;
}

QWidget* OptionsDialog::constructionTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* joining = new QGroupBox(QStringLiteral("Verbinden der Gleise"), page);
  auto* j = new QGridLayout(joining);
  j->addWidget(addCheck(QStringLiteral("AutoConnect"),
                        QStringLiteral("Gleise automatisch verbinden (z.B beim Schließen von Kreisen)"), joining),
               0, 0, 1, 3);
  j->addWidget(new QLabel(QStringLiteral("Toleranz für das automatische Verbinden:"), joining), 1, 0);
  j->addWidget(addBox(QStringLiteral("ConToleranz"), true, joining), 1, 1);
  j->addWidget(new QLabel(QStringLiteral("mm"), joining), 1, 2);
  layout->addWidget(joining);
  auto* other = new QGroupBox(QStringLiteral("Anderes"), page);
  auto* o = new QVBoxLayout(other);
  o->addWidget(addCheck(QStringLiteral("Rotate"), QStringLiteral("Bei markierten Gleise einen Pfeil zum Drehen anzeigen"), other));
  o->addWidget(addCheck(QStringLiteral("Arrows"), QStringLiteral("Grünen Pfeil zum Anfügen von Gleisen anzeigen"), other));
  layout->addWidget(other);
  layout->addStretch();
  return page;
}

QWidget* OptionsDialog::checksTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* limits = new QGroupBox(QStringLiteral("Plan prüfen"), page);
  auto* l = new QGridLayout(limits);
  // Each row's name becomes the key of a numeric box, so the model's controls must use these same
  // names to be shown.
  const struct {
    const char* name;
    const char* caption;
    const char* unit;
  } rows[] = {{"MaxSteigung", "Maximale Steigung:", "%"},
              {"MinRadius", "Minimaler Radius:", "cm"},
              {"LichteHoehe", "Lichte Höhe:", "mm"}};
  for (int row = 0; row < 3; ++row) {
    l->addWidget(new QLabel(QString::fromUtf8(rows[row].caption), limits), row, 0);
    l->addWidget(addBox(QString::fromUtf8(rows[row].name), true, limits), row, 1);
    l->addWidget(new QLabel(QString::fromUtf8(rows[row].unit), limits), row, 2);
  }
  l->setColumnStretch(3, 1);
  auto* note = new QLabel(QStringLiteral("Radius und lichte Höhe gelten für H0; für andere Spuren werden sie mit "
                                         "87 / Maßstab umgerechnet und abgerundet (N: 19 cm, 35 mm)."),
                          limits);
  note->setWordWrap(true);
  l->addWidget(note, 3, 0, 1, 4);
  layout->addWidget(limits);
  layout->addStretch();
  return page;
}

// A control name is looked up first among the check boxes, then the text fields, then the library
// value labels; a name found in none of them is skipped. A check box is checked only when its
// value is exactly "1".
void OptionsDialog::refresh() {
  const QSignalBlocker blockTabs(tabs_);
  tabs_->setCurrentIndex(model_.tab);
  for (const OptionsControl& c : model_.controls()) {
    if (QCheckBox* box = checks_.value(c.name)) {
      box->setChecked(c.value == QLatin1String("1"));
      box->setEnabled(c.enabled);
    } else if (QLineEdit* edit = boxes_.value(c.name)) {
      // The text is rewritten only when it differs, because setText would otherwise move the
      // cursor of a field the user is typing in.
      if (edit->text() != c.value) edit->setText(c.value);
      edit->setEnabled(c.enabled);
    } else if (QLabel* label = libraryValues_.value(c.name)) {
      label->setText(c.value);
    }
  }
  rasterLabel_->setEnabled(model_.Raster);
  rasterUnit_->setEnabled(model_.Raster);
  for (int i = 0; i < 3; ++i) marks_[i]->setChecked(model_.Mark == i);

  // A negative selectedColor means no color is chosen: the label then shows only "Farbe:", and the
  // swatch loses its style and is disabled together with the change button.
  const bool colorChosen = model_.selectedColor >= 0;
  colorLabel_->setText(colorChosen ? QStringLiteral("Farbe: ") + OptionsModel::colorNames()[model_.selectedColor]
                                   : QStringLiteral("Farbe:"));
  swatch_->setEnabled(colorChosen);
  swatch_->setStyleSheet(colorChosen ? swatchStyle(model_.colors[std::size_t(model_.selectedColor)]) : QString());
  changeColor_->setEnabled(colorChosen);
  // The row is set only when it differs, and with signals blocked, so the list's own selection
  // signals stay quiet.
  if (colorChosen && colorList_->currentRow() != model_.selectedColor) {
    const QSignalBlocker block(colorList_);
    colorList_->setCurrentRow(model_.selectedColor);
  }
  // The list is cleared and refilled only when its item count differs from the size of
  // model_.libraryList.
  if (libraryList_->count() != model_.libraryList.size()) {
    libraryList_->clear();
    libraryList_->addItems(model_.libraryList);
  }
  // With a library selected, the row is the position of libraryName in libraryList; a name missing
  // from the list gives -1 from indexOf.
  if (model_.selectedLibrary != OptionsModel::kNoLibrary) {
    const QSignalBlocker block(libraryList_);
    libraryList_->setCurrentRow(int(model_.libraryList.indexOf(model_.libraryName)));
  }
}
