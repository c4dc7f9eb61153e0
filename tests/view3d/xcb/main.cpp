// This test's own entry point: the window system when there is a display (xvfb-run), so that the
// GL widget can be shown; the off-screen platform otherwise, where the test skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <unistd.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  const QByteArray dir = QByteArray("/tmp/ferolin-test-config-") + QByteArray::number(qint64(::getpid()));
  qputenv("XDG_CONFIG_HOME", dir);
  qputenv("XDG_DATA_HOME", dir + "/data");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
