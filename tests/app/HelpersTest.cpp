/*
 * Checks the small free helpers used around the program, most of them against a table of inputs
 * and expected results. The colour and window-placement helpers read and write an AppSettings
 * value directly, and the cursor helpers act on the application's override cursor.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include "support/TempDir.h"
#include "app/AppSettings.h"
#include "app/BusyCursor.h"
#include "app/ColorTable.h"
#include "base/KeyFilter.h"
#include "app/PathText.h"
#include "app/SystemInfo.h"
#include "app/TextFile.h"
#include "app/WindowGeometry.h"

TEST(FilterNumberKey, PassesNumbersAndSwallowsTheRest) {
  struct Case {
    int key;
    bool allowMinus;
    int expected;
  };
  // Digits, backspace (8), return (13) and comma pass through; a full stop becomes a comma; minus
  // passes only with allowMinus; anything else, including escape (27), 0 and 0xE4, returns 0.
  const Case cases[] = {
      {'0', false, '0'}, {'9', false, '9'}, {8, false, 8},      {13, false, 13},  {',', false, ','},
      {'.', false, ','}, {'-', true, '-'},  {'-', false, 0},    {'a', true, 0},   {'+', true, 0},
      {' ', false, 0},   {'e', false, 0},   {'/', false, 0},    {':', false, 0},  {27, false, 0},
      {0, false, 0},     {0xE4, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterNumberKey(c.key, c.allowMinus), c.expected) << "key " << c.key << " minus " << c.allowMinus;
}

TEST(PathText, SplitsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    QString path, folder, name;
  };
  const Case cases[] = {
      {"/home/u/plan.glp", "/home/u/", "plan.glp"},
      {"C:\\Pläne\\Bahnhof.glp", "C:\\Pläne\\", "Bahnhof.glp"},
      {"C:\\mixed/dir\\a.bbl", "C:\\mixed/dir\\", "a.bbl"},
      {"a/b\\c/d", "a/b\\c/", "d"},
      {"plan.glp", "plan.glp", "plan.glp"},
      {"/home/u/", "/home/u/", ""},
      {"/", "/", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path.toStdString();
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path.toStdString();
  }
}

TEST(PathText, CommandFileLosesOnePairOfQuotes) {
  struct Case {
    QString line, file;
  };
  // One pair of quotes is removed only when it sits at both ends, and only once; a lone quote at
  // one end stays.
  const Case cases[] = {
      {"\"/home/u/mein plan.glp\"", "/home/u/mein plan.glp"},
      {"/home/u/plan.glp", "/home/u/plan.glp"},
      {"\"/home/u/plan.glp", "\"/home/u/plan.glp"},
      {"/home/u/plan.glp\"", "/home/u/plan.glp\""},
      {"\"\"a\"\"", "\"a\""},
      {"\"\"", ""},
      {"\"", "\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCommandFile(c.line), c.file) << c.line.toStdString();
  // commandLineText drops the program name and joins the remaining arguments with single spaces.
  EXPECT_EQ(commandLineText({"ferolin", "mein", "plan.glp"}), "mein plan.glp");
  EXPECT_EQ(commandLineText({"ferolin"}), "");
}

TEST(SystemInfo, OperatingSystemNames) {
  // Only winnt versions 4.0, 5.0 and 5.1 get names; anything else gives the unknown text, so GetOS
  // on this platform does too.
  EXPECT_EQ(osNameFor("linux", "6.1.0"), "Unbekanntes Betriebssystem");
  EXPECT_EQ(osNameFor("winnt", "4.0"), "Windows NT");
  EXPECT_EQ(osNameFor("winnt", "5.0.2195"), "Windows 2000");
  EXPECT_EQ(osNameFor("winnt", "5.1.2600"), "Windows XP");
  EXPECT_EQ(osNameFor("winnt", "10.0.19045"), "Unbekanntes Betriebssystem");
  EXPECT_EQ(GetOS(), "Unbekanntes Betriebssystem");
  // UserName must be non-empty and carry no surrounding spaces.
  EXPECT_FALSE(UserName().isEmpty());
  EXPECT_EQ(UserName(), UserName().trimmed());
}

TEST(AppendLine, AppendsTextAndLineBreak) {
  TempDir dir;
  const QString file = dir.file("log.txt");
  EXPECT_TRUE(AppendLine(file, "eins"));
  EXPECT_TRUE(AppendLine(file, QString()));
  EXPECT_TRUE(AppendLine(file, "zwei ä"));
  // Each line ends in CRLF, an empty string writes only CRLF, and the text is written as UTF-8.
  EXPECT_EQ(dir.read(file), QByteArray("eins\r\n\r\nzwei \xC3\xA4\r\n"));
  // A missing folder is not created; the call answers false.
  EXPECT_FALSE(AppendLine(dir.file("no/such/folder/x.txt"), "x"));
}

TEST(BusyCursor, NormalCursorUndoesAnyNumberOfBusyCalls) {
  BusyCursor();
  BusyCursor();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // One NormalCursor clears however many BusyCursor calls came before, and calling it again
  // changes nothing.
  NormalCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  NormalCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ColorTable, IndexedByDrawingClass) {
  AppSettings s;
  s.ColorLines = 1;
  s.ColorBorder = 2;
  s.ColorSchwellen = 3;
  s.ColorBett = 4;
  ColorTable table{};
  ApplyColors(s, table);
  // The table order is lines, border, Schwellen, Bett.
  EXPECT_EQ(table, (ColorTable{1, 2, 3, 4}));
}

TEST(WindowGeometry, StoredInTwipsUnlessMinimised) {
  AppSettings s;
  // Pixels are stored as twips at 15 per pixel: 10 becomes 150, 20 becomes 300, 800 becomes 12000
  // and 600 becomes 9000.
  storeMainWindowPlacement(s, {kWindowNormal, QRect(10, 20, 800, 600)});
  EXPECT_EQ(s.MainWindowState, 0);
  EXPECT_EQ(s.MainLeft, 150.0f);
  EXPECT_EQ(s.MainTop, 300.0f);
  EXPECT_EQ(s.MainWidth, 12000.0f);
  EXPECT_EQ(s.MainHeight, 9000.0f);
  EXPECT_EQ(mainWindowPlacement(s).normalRect, QRect(10, 20, 800, 600));

  const AppSettings before = s;
  storeMainWindowPlacement(s, {kWindowMinimized, QRect(0, 0, 160, 30)});
  // A minimised placement leaves every setting as it was.
  EXPECT_EQ(s, before);

  storeMainWindowPlacement(s, {kWindowMaximized, QRect(5, 5, 640, 480)});
  // A maximised placement stores its state and still keeps the normal rectangle.
  EXPECT_EQ(mainWindowPlacement(s).state, kWindowMaximized);
  EXPECT_EQ(mainWindowPlacement(s).normalRect, QRect(5, 5, 640, 480));
  // Default settings read back as 433 by 433 at the origin.
  EXPECT_EQ(mainWindowPlacement(AppSettings{}).normalRect, QRect(0, 0, 433, 433));
}
