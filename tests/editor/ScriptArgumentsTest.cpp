// Script arguments: a number out of its command's range, or no number at all, stops the script
// at its line; large angles turn and return.

#include <cmath>
#include <limits>

#include "EditorFixture.h"
#include "editor/ScriptRunner.h"

using namespace editor_fixtures;

namespace {

// Lines 1-3 leave one track placed and selected, so every command has something to act on.
const QString kPrefix = QStringLiteral("library Test\nchoose 1\nclick 100 100\n");

BatchResult run(const TempDir& dir, const QString& line) {
  return runScriptText(kPrefix + line + QStringLiteral("\nstate\n"), dir.path());
}

TEST(ScriptArguments, ABadArgumentStopsTheScriptAtItsLine) {
  TempDir dir;
  writeLibraries(dir);
  const char* bad[] = {
      "choose 0", "choose -1", "choose 5", "choose 99999999999", "choose 1.5", "doubleclick 0",
      "arrow 8", "arrow -1", "arrow nan",
      "click 1e308 1e308", "click nan nan", "click inf 0", "click 0 -inf", "click 40001 0", "press 0 nan",
      "move 2e6 0", "release 0 -1e300",
      "set Mark 99999", "set Mark 3", "set Mark -1", "set GraphicDetails -5", "set GraphicDetails 3",
      "set ShowListe 2", "set ConToleranz -1", "set ConToleranz 1e9", "set ConToleranz 1001",
      "set Arrows 5", "set Rotate ja", "set AutoConnect nan",
      "rotate nan", "rotate inf", "rotate -inf", "rotate 1e300", "rotate 10 99", "rotate 10 -1", "rotate 10 6",
      "rotate 10 1.5", "rotatedialog 10 99", "rotatedialog 10 -1", "rotatedialog 10 nan",
      "handle nan 0", "handle 1e308 0", "contextmenu nan nan", "contextmenu 1e308 0",
      "position nan 0 0", "position 1e308 0 0", "position 1 1 inf", "position 1 1 1e300",
      "moveplan 1e308 0", "moveplan nan 0", "moveplan 0 -inf",
      "state extra", "selectall 1", "dump x", "new 5"};
  for (const char* line : bad) {
    const BatchResult r = run(dir, QString::fromLatin1(line));
    EXPECT_EQ(r.exitCode, 1) << line;
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Zeile 4: "))) << line << " -> " << qPrintable(r.error);
    EXPECT_FALSE(QString::fromUtf8(r.out).contains(QStringLiteral("Trackanzahl="))) << line;  // stopped there
  }
}

TEST(ScriptArguments, TheEdgesOfEachRangeAreAccepted) {
  TempDir dir;
  writeLibraries(dir);
  const char* good[] = {"choose 4",          "set Mark 2",       "set GraphicDetails 0", "set ShowListe 1",
                        "set ConToleranz 1000", "set Arrows false", "rotate 10 5",      "rotate -3e38",
                        "rotatedialog 10 0", "click -40000 40000", "arrow 0", "position 10000 0 0",
                        "moveplan -1,5 0,5"};
  for (const char* line : good) {
    const BatchResult r = run(dir, QString::fromLatin1(line));
    EXPECT_EQ(r.exitCode, 0) << line << " -> " << qPrintable(r.error);
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("Trackanzahl="))) << line;
  }
}

// The track's place and angle after turning it by `angle` about the plan origin.
QString turned(const TempDir& dir, const QString& angle) {
  const BatchResult r = run(dir, QStringLiteral("rotate ") + angle + QStringLiteral(" 5\ndump"));
  EXPECT_EQ(r.exitCode, 0) << qPrintable(angle) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  const int at = out.indexOf(QStringLiteral("\"PosX\""));
  return out.mid(at, out.indexOf(QStringLiteral("\"Tunnel\""), at) - at);
}

TEST(ScriptArguments, LargeAnglesReturnAndTurnByTheirRemainder) {
  TempDir dir;
  writeLibraries(dir);
  const struct {
    const char* angle;
    const char* same;
  } cases[] = {{"1e10", "280"}, {"-1e10", "-280"}, {"720", "0"}, {"-721", "-1"}, {"1080,5", "0,5"}};
  for (const auto& c : cases)
    EXPECT_EQ(turned(dir, QString::fromLatin1(c.angle)), turned(dir, QString::fromLatin1(c.same))) << c.angle;
  // The rotate dialog's box takes at most ten characters: twelve digits type as ten.
  const BatchResult r = run(dir, QStringLiteral("rotatedialog 999999999999 0"));
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
}

}  // namespace
