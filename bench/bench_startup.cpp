// Start-up: Ferolin's main window with the starter libraries, its menus and toolbar, against a
// bare Qt main window. Both are started as processes of their own, alternately, many times
// (fresh settings, tips off); each run is timed from starting the process until its main window
// has been painted. Prints both medians and their ratio.
//
// A third reference shows how much of the difference any window with text pays: a Qt main window
// with Ferolin's menu bar titles, a toolbar of 16 drawn icons, a docked list of 30 entries and a
// status text, and nothing of the program (no splash, libraries, plan or rulers).
//
//   bench_startup [RUNS]     (default 15; under xvfb-run for a real window)
#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QMenu>
#include <QListWidget>
#include <QLabel>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Shell.h"
#include "app/ui/FerolinMain.h"

namespace {

const char* const kPainted = "painted";

// Says "painted" once the main window's first paint is done, then ends the program.
class PaintWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->window()->objectName() == QLatin1String("frmMain")) {
        done_ = true;
        // After the whole window is painted and flushed: the queued call runs after this sync.
        QTimer::singleShot(0, [] {
          std::printf("%s\n", kPainted);
          std::fflush(stdout);
          // A paint during start-up's own event processing comes before the event loop runs,
          // where exit() does nothing: ask again until the loop takes it.
          auto* quit = new QTimer(QCoreApplication::instance());
          QObject::connect(quit, &QTimer::timeout, [] { QCoreApplication::exit(0); });
          quit->start(0);
        });
      }
    }
    return false;
  }

 private:
  bool done_ = false;
};

// A Qt main window of Ferolin's name and area: bare, or with `withText` menus, a toolbar, a docked
// list and a status text, and nothing of the program.
int runReference(int argc, char** argv, bool withText) {
  QApplication app(argc, argv);
  PaintWatcher watcher;
  app.installEventFilter(&watcher);
  QMainWindow window;
  window.setObjectName(QStringLiteral("frmMain"));
  window.setWindowTitle(QStringLiteral("Ferolin"));
  if (withText) {
    for (const char* title : {"&Datei", "&Bearbeiten", "&Ansicht", "&Werkzeuge", "&Extras", "&Fenster", "&?"}) {
      QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
      for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("Eintrag %1").arg(i));
    }
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Symbolleiste"));
    for (int i = 0; i < 16; ++i) {
      QPixmap icon(24, 24);
      icon.fill(Qt::transparent);
      QPainter p(&icon);
      p.setRenderHint(QPainter::Antialiasing);
      p.drawEllipse(QRectF(4, 4, 16, 16));
      p.end();
      toolbar->addAction(QIcon(icon), QStringLiteral("Knopf %1").arg(i));
    }
    auto* dock = new QDockWidget(QStringLiteral("Gleisliste"), &window);
    auto* list = new QListWidget(dock);
    for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("Gerade %1,5cm").arg(i));
    dock->setWidget(list);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Es ist kein Gleis gewählt.")), 1);
    window.setCentralWidget(new QWidget);
  }
  // The same area as Ferolin's window: without a window manager (Xvfb) "maximised" does nothing,
  // and Ferolin fills the screen itself.
  if (const QScreen* s = QGuiApplication::primaryScreen()) window.setGeometry(s->availableGeometry());
  window.showMaximized();
  return app.exec();
}

int runProgram(int argc, char** argv) {
  QTemporaryDir settings;
  {
    QFile ini(settings.filePath(QStringLiteral("Lumvard.ini")));
    if (ini.open(QIODevice::WriteOnly)) ini.write("[Settings]\nShowTips=False\n");
  }
  PaintWatcher watcher;
  // The program from its first line, as main() runs it, in the build's program folder.
  return runFerolinProgram(argc, argv, {QStringLiteral("ferolin")}, [&](StartupEnvironment& env) {
    QCoreApplication::instance()->installEventFilter(&watcher);
    env.appPath = QStringLiteral(FEROLIN_STAGE_DIR "/");
    env.settingsFile = settings.filePath(QStringLiteral("Lumvard.ini"));
  });
}

// Milliseconds from starting the child until it said its window was painted; -1 on failure.
double timeChild(const QString& mode) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({mode});
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  child.start();
  QByteArray out;
  while (!out.contains(kPainted)) {
    if (!child.waitForReadyRead(30000)) {
      child.kill();
      child.waitForFinished();
      return -1;
    }
    out += child.readAllStandardOutput();
  }
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  if (!child.waitForFinished(30000)) child.kill();
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (mode == "--child-bare") return runReference(argc, argv, false);
  if (mode == "--child-ferolin") return runProgram(argc, argv);
  if (mode == "--child-plain-ui") return runReference(argc, argv, true);

  // A connection of our own keeps the X server from resetting between two children.
  QGuiApplication app(argc, argv);
  // Without the starter libraries Ferolin would time its message about them instead.
  if (QDir(QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken")).entryList({QStringLiteral("*.bbl")}).isEmpty()) {
    std::fprintf(stderr, "No starter libraries in %s/Bibliotheken: build the target starter_libraries.\n",
                 FEROLIN_STAGE_DIR);
    return 1;
  }
  const int runs = std::max(3, argc > 1 ? QByteArray(argv[1]).toInt() : 15);
  std::vector<double> bare, ferolin, plain;
  // One of each first, not counted: the disk cache holds them afterwards.
  timeChild(QStringLiteral("--child-bare"));
  timeChild(QStringLiteral("--child-ferolin"));
  timeChild(QStringLiteral("--child-plain-ui"));
  for (int i = 0; i < runs; ++i) {
    bare.push_back(timeChild(QStringLiteral("--child-bare")));
    ferolin.push_back(timeChild(QStringLiteral("--child-ferolin")));
    plain.push_back(timeChild(QStringLiteral("--child-plain-ui")));
    if (bare.back() < 0 || ferolin.back() < 0 || plain.back() < 0) {
      std::fprintf(stderr, "A child did not paint its window.\n");
      return 1;
    }
  }
  const double b = median(bare), f = median(ferolin), u = median(plain);
  std::printf("Start-up to a painted main window, median of %d runs each (platform %s):\n", runs,
              qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
  std::printf("  bare QMainWindow:            %8.1f ms\n", b);
  std::printf("  Ferolin with its libraries:  %8.1f ms\n", f);
  std::printf("  menus, toolbar, list only:   %8.1f ms  (%.2f x bare)\n", u, b > 0 ? u / b : 0.0);
  std::printf("Ferolin / bare: %.2f\n", b > 0 ? f / b : 0.0);
  return 0;
}
