#include "base/ui/ProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow(ProgressModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(&model) {
  setObjectName(QStringLiteral("fileload"));
  setWindowModality(Qt::ApplicationModal);
  // The program is busy while the window shows; a window made after the hourglass was set would
  // show the desktop's pointer otherwise. The button takes clicks: it keeps the arrow.
  setCursor(Qt::WaitCursor);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("lblname"));
  text_->setMinimumWidth(360);  // the window keeps its width from one text to the next
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("status"));
  bar_->setTextVisible(true);
  cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  cancel_->setAutoDefault(false);
  cancel_->setCursor(Qt::ArrowCursor);
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { model_->requestCancel(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  model.setView(this);
}

ProgressWindow::~ProgressWindow() {
  if (model_->view() == this) model_->setView(nullptr);
}

void ProgressWindow::progressShown(const ProgressModel& model) {
  setWindowTitle(model.caption());
  showText(model.text());
  bar_->setRange(0, model.maximum());
  bar_->setValue(model.value());
  cancel_->setVisible(model.cancellable());
  if (isVisible()) {
    raise();  // a new step in the shown window: to the front again
  } else {
    show();
  }
  flush();
}

void ProgressWindow::progressTextChanged(const ProgressModel& model) {
  showText(model.text());
  flush();
}

void ProgressWindow::progressAdvanced(const ProgressModel& model) {
  bar_->setValue(model.value());
  // A few paints a second move the bar smoothly enough, and the step is interrupted no more often.
  if (sinceFlush_.isValid() && sinceFlush_.elapsed() < kFlushInterval) return;
  flush();
}

void ProgressWindow::progressCancellableChanged(const ProgressModel& model) {
  cancel_->setVisible(model.cancellable());
  flush();
}

void ProgressWindow::progressHidden() { hide(); }

void ProgressWindow::reject() {
  if (model_->cancellable()) model_->requestCancel();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // The step that showed the window closes it; the window manager's close asks to cancel.
  event->ignore();
  reject();
}

void ProgressWindow::showText(const QString& text) {
  text_->setText(text_->fontMetrics().elidedText(text, Qt::ElideMiddle, kLongestText));
  text_->setToolTip(text_->text() == text ? QString() : text);
}

void ProgressWindow::flush() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceFlush_.start();
}
