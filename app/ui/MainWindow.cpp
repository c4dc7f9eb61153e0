#include "MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "app/FerolinProgram.h"
#include "app/WindowGeometry.h"
#include "render/ui/PlanWindow.h"

MainWindow::MainWindow(FerolinProgram& program, QWidget* parent) : QMainWindow(parent), program_(&program) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Ferolin"));
  statusBar();
}

void MainWindow::setPlanWindow(PlanWindow* window) {
  setCentralWidget(window);
  if (!lblX_) {
    lblX_ = new QLabel(this);
    lblY_ = new QLabel(this);
    lblX_->setObjectName(QStringLiteral("lblX"));
    lblY_->setObjectName(QStringLiteral("lblY"));
    for (QLabel* l : {lblX_, lblY_}) {
      l->setMinimumWidth(90);
      statusBar()->addPermanentWidget(l);
    }
  }
  connect(window, &PlanWindow::pointerPositionChanged, this, [this](const QString& x, const QString& y) {
    lblX_->setText(x);
    lblY_->setText(y);
  });
}

void MainWindow::setStatusText(const QString& text) { statusBar()->showMessage(text); }
QString MainWindow::statusText() const { return statusBar()->currentMessage(); }

void MainWindow::showAsStored() {
  const WindowPlacement p = mainWindowPlacement(program_->Settings);
  QRect r = p.normalRect;
  // A place stored on a screen that is gone now would leave the window out of reach.
  const QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen || r.width() < 100 || r.height() < 100) {
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 800, 600);
    r.setSize(r.size().expandedTo(QSize(400, 300)).boundedTo(avail.size()));
    r.moveCenter(avail.center());
  }
  setGeometry(r);
  if (p.state == kWindowMaximized) {
    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    showMaximized();
  }
  else
    showNormal();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!saved_) {
    WindowPlacement p;
    p.state = isMinimized() ? kWindowMinimized : isMaximized() ? kWindowMaximized : kWindowNormal;
    p.normalRect = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    storeMainWindowPlacement(program_->Settings, p);
    program_->saveSettings();
    saved_ = true;
  }
  event->accept();
}
