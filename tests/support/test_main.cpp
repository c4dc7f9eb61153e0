// Test entry point: a Qt application (offscreen unless the test run chose a platform) around GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <unistd.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test may touch the real user's settings, libraries or reports: point the XDG folders away.
  if (qEnvironmentVariableIsEmpty("FEROLIN_KEEP_XDG")) {
    const QByteArray dir = QByteArray("/tmp/ferolin-test-config-") + QByteArray::number(qint64(::getpid()));
    qputenv("XDG_CONFIG_HOME", dir);
    qputenv("XDG_DATA_HOME", dir + "/data");
    qputenv("XDG_STATE_HOME", dir + "/state");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
