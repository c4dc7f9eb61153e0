/*
 * Builds the about window from KestrinAboutModel's fixed texts: an icon, an enlarged bold program
 * name, the version and two wrapped paragraphs in a grid, with OK and Systeminfo in a column on
 * the right. Both buttons report to the model, and only OK also closes the window.
 */
#include "creator/ui/KestrinAboutDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "creator/KestrinAbout.h"

KestrinAboutDialog::KestrinAboutDialog(KestrinAboutModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(KestrinAboutModel::kTitle);
  auto* grid = new QGridLayout(this);
  auto* icon = new QLabel(this);
  // Falls back to a standard style icon when the application has no window icon, as happens when
  // main found no icon file.
  icon->setPixmap(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48)
                                                      : QApplication::windowIcon().pixmap(48));
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  auto* name = new QLabel(KestrinAboutModel::kProgram, this);
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  name->setFont(big);
  grid->addWidget(name, 0, 1);
  grid->addWidget(new QLabel(KestrinAboutModel::kVersion, this), 1, 1);
  for (const QString& text : {KestrinAboutModel::kText1, KestrinAboutModel::kText2}) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    // rowCount() puts each paragraph in the next free row, below the name and version.
    grid->addWidget(label, grid->rowCount(), 1);
  }
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  systemInfo_ = new QPushButton(QStringLiteral("&Systeminfo..."), this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(systemInfo_);
  buttons->addStretch();
  // The button column spans every row added so far.
  grid->addLayout(buttons, 0, 2, grid->rowCount(), 1);
  setMinimumWidth(460);

  connect(ok_, &QPushButton::clicked, this, [this] {
    model_.ok();
    accept();
  });
  connect(systemInfo_, &QPushButton::clicked, this, [this] { model_.systemInfo(); });
}
