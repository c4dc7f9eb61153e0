/*
 * Builds the borderless start-up window: a boxed frame holding a large title, a status line, a
 * version line and a progress bar without text. Start-up code sets the texts and the bar's
 * maximum, then advances the bar one step at a time. The getters read the same widgets back.
 */
#include "app/ui/SplashWindow.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);

  auto* title = new QLabel(QStringLiteral("Ferolin"), frame);
  QFont big = title->font();
  // The title uses three times the label's default point size, in bold.
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);

  status_ = new QLabel(QStringLiteral("Gleisbibliotheken werden geladen..."), frame);
  version_ = new QLabel(frame);
  progress_ = new QProgressBar(frame);
  progress_->setTextVisible(false);
  // The range is 0 to 1 until the maximum is known, so the bar starts empty rather than as a busy
  // indicator.
  progress_->setRange(0, 1);
  progress_->setValue(0);

  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(title);
  layout->addSpacing(16);
  layout->addWidget(status_);
  layout->addWidget(version_);
  layout->addWidget(progress_);
  setFixedWidth(420);
}

void SplashWindow::setStatus(const QString& text) { status_->setText(text); }
void SplashWindow::setVersion(const QString& text) { version_->setText(text); }

void SplashWindow::setProgressMaximum(int max) {
  // A maximum below 1 is raised to 1, because a range of 0 to 0 would turn the bar into a busy
  // indicator; for example, 0 libraries gives a range of 0 to 1.
  progress_->setRange(0, std::max(max, 1));
  progress_->setValue(0);
}

// The bar holds one unit per library and moves on while records load; it stops at its end.
void SplashWindow::advanceProgress() {
  if (progress_->value() < progress_->maximum()) progress_->setValue(progress_->value() + 1);
}

void SplashWindow::showCentred() {
  // The size must be final before centring, because rect() is used below.
  adjustSize();
  // Moves the window's centre onto the centre of the screen's available area; with no screen, the
  // window stays where it is.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  show();
  raise();
}

QString SplashWindow::status() const { return status_->text(); }
QString SplashWindow::version() const { return version_->text(); }
int SplashWindow::progress() const { return progress_->value(); }
int SplashWindow::progressMaximum() const { return progress_->maximum(); }
