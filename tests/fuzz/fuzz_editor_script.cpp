// Runs random command sequences of the script language (flex track among them), with extreme
// arguments, on a small plan and checks the editor's invariants after every command: joints point
// back and share their height, tracks keep their index order, no track holds a number that is not
// finite.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"
#include "support/LibraryBuilder.h"

namespace {

// Created once in LLVMFuzzerInitialize and never freed, so the folder and its fuzz.bbl outlive
// every input; each session reads its libraries from this path.
QTemporaryDir* libraryFolder = nullptr;

// Numbers a user or a damaged script could name: edges, huge, tiny, negative, not finite.
const char* const kNumbers[] = {"0",     "1",     "-1",     "2",        "5",        "99",       "359.999",
                                "360",   "720",   "-721",   "1e10",     "-1e10",    "1e300",    "-1e308",
                                "nan",   "inf",   "-inf",   "1e-300",   "30000",    "32767",    "1000000",
                                "-1000000", "1000001", "2147483648", "3e38", "0,5", "-0", "x"};
// Key names for the "key" command, chosen by pick.
const char* const kKeys[] = {"Delete", "A", "D", "P", "T", "V", "R", "Left", "Right", "Up", "Down", "+", "-",
                             "PageDown", "Escape", "Return", "Home"};
// Setting names for the "set" command, each given a number from Bytes::number.
const char* const kSettings[] = {"Mark", "DrawByMove", "Arrows", "Rotate", "AutoConnect", "GraphicDetails",
                                 "ShowListe", "DoPositioning", "DoAdding", "ConToleranz"};

// Hands out the fuzz input one byte at a time. Once the bytes run out, next() returns 0 instead of
// failing, so a command started on the last byte still gets all its arguments (for example "choose
// 0").
class Bytes {
 public:
  Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool done() const { return at_ >= n_; }
  unsigned next() { return at_ < n_ ? d_[at_++] : 0; }
  template <typename T, std::size_t N>
  const char* pick(const T (&table)[N]) {
    // Any byte maps to a valid entry through the modulo, e.g. byte 20 on the 17 keys gives index
    // 3, "P".
    return table[next() % N];
  }
  // Mostly a place on the visible plan, sometimes an extreme number.
  QString coordinate() {
    const unsigned b = next();
    // Only bytes 0xF0..0xFF, 16 of 256, pick an extreme number, so most coordinates stay on the
    // plan.
    if (b >= 0xF0) return QString::fromLatin1(pick(kNumbers));
    // Bytes up to 0xEF give 0..959: b * 4 plus 0..3 from the next byte, e.g. b = 25 and next 2
    // give 102.
    return QString::number(int(b) * 4 + int(next() % 4));
  }
  QString number() {
    const unsigned b = next();
    // The lower half of bytes gives a small index 0..7 (13 gives 5); the upper half gives an entry
    // of kNumbers.
    if (b < 0x80) return QString::number(int(b % 8));
    return QString::fromLatin1(pick(kNumbers));
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t at_ = 0;
};

// Turns the next byte into one script line and consumes more bytes for its arguments; the same
// bytes therefore always yield the same line.
QString commandLine(Bytes& in) {
  // The empty first entry means a click or move with no button or modifier word.
  const QString mouse[] = {"", " left", " right", " middle", " ctrl", " shift", " right ctrl"};
  // There are 39 cases: 0..37 are named, and 38 reaches the default, a second kind of plain click.
  switch (in.next() % 39) {
    case 0: return "choose " + in.number();
    case 1: return "doubleclick " + in.number();
    case 2: return "click " + in.coordinate() + " " + in.coordinate() + mouse[in.next() % 7];
    case 3: return "press " + in.coordinate() + " " + in.coordinate() + mouse[in.next() % 7];
    case 4: return "move " + in.coordinate() + " " + in.coordinate() + mouse[in.next() % 7];
    case 5: return "release " + in.coordinate() + " " + in.coordinate() + mouse[in.next() % 7];
    case 6: return "arrow " + in.number() + (in.next() % 2 ? " right" : "");
    case 7: return QStringLiteral("key ") + in.pick(kKeys) + (in.next() % 3 == 0 ? " ctrl" : "");
    case 8: return "keyup";
    case 9: return "selectall";
    case 10: return "rotate " + in.number() + (in.next() % 2 ? " " + in.number() : QString());
    case 11: return "rotatedialog " + in.number() + " " + in.number();
    case 12: return "handle " + in.coordinate() + " " + in.coordinate();
    case 13: return "position " + in.number() + " " + in.number() + " " + in.number();
    case 14: return "moveplan " + in.number() + " " + in.number();
    case 15: return "swap";
    case 16: return "undo";
    case 17: return "copy";
    case 18: return "cut";
    case 19: return "paste";
    case 20: return "delete";
    case 21: return "front";
    case 22: return "back";
    case 23: return in.next() % 2 ? "tunnel on" : "tunnel off";
    case 24: return "contextmenu " + in.coordinate() + " " + in.coordinate();
    case 25: return "menu";
    case 26: return "searchconnect";
    case 27: return "disconnect";
    case 28: return "connecttool";
    case 29: return QStringLiteral("set ") + in.pick(kSettings) + " " + in.number();
    case 30: return in.next() % 2 ? "answer yes" : "answer no";
    case 31: return "state";
    case 32: return "new";
    case 33: return "height " + in.number() + " " + in.number() + " " + in.number();
    case 34: return "grade " + in.number() + " " + in.number() + " " + in.number() + " " + in.number();
    case 35: return "flex " + in.number() + " " + in.number() + " " + in.coordinate() + " " + in.coordinate();
    case 36: return "flexjoin " + in.number() + " " + in.number() + " " + in.number() + " " + in.number();
    case 37: return "flexlength " + in.number() + " " + in.number();
    default: return "click " + in.coordinate() + " " + in.coordinate();
  }
}

bool finite(float v) { return std::isfinite(v); }

// Walks every track after a command and aborts on the first broken rule, printing the command line
// so the failing step of a sequence can be read off.
void check(ScriptSession& s, const QString& line) {
  const Plan& plan = s.plan();
  const int n = plan.Trackanzahl();
  auto fail = [&](const char* what, int t) {
    std::fprintf(stderr, "invariant broken after '%s': %s (track %d)\n", qPrintable(line), what, t);
    std::abort();
  };
  for (int a = 0; a < n; ++a) {
    const Track& t = plan.Tracks[std::size_t(a)];
    // A track's Index must equal its place in Tracks; a delete or reorder that does not renumber
    // is caught here.
    if (t.Index != a) fail("index out of order", a);
    if (!finite(t.PosX) || !finite(t.PosY) || !finite(t.Winkel)) fail("position or angle not finite", a);
    // AnzahlMpoints holds the last point index, not a count, so the loop below runs inclusive and
    // the value must stay below kMaxPoints.
    if (t.AnzahlMpoints >= Track::kMaxPoints) fail("too many points", a);
    for (int i = 0; i <= t.AnzahlMpoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      if (!finite(m.X) || !finite(m.Y)) fail("point offset not finite", a);
      if (!m.Connect) continue;
      // GLIndex and GLPunkt name the partner track and point; the range checks come before
      // plan.Tracks and MPoints are indexed with them.
      if (m.GLIndex < 0 || m.GLIndex >= n) fail("joint to no track", a);
      const Track& b = plan.Tracks[std::size_t(m.GLIndex)];
      if (m.GLPunkt > b.AnzahlMpoints) fail("joint to no point", a);
      const MPoint& back = b.MPoints[m.GLPunkt];
      // The partner must point back to exactly this track a and point i, not merely be connected.
      if (!back.Connect || back.GLIndex != a || back.GLPunkt != i) fail("joint not symmetric", a);
      if (back.Height != m.Height) fail("joined points differ in height", a);
    }
  }
}

}  // namespace

// libFuzzer calls this once before any input; the application and library file set up here serve
// every run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Falls back to the offscreen platform only when the caller has chosen none, so no display is
  // needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  libraryFolder = new QTemporaryDir;
  QFile f(QDir(libraryFolder->path()).filePath(QStringLiteral("fuzz.bbl")));
  if (!f.open(QIODevice::WriteOnly)) std::abort();
  // The fifth definition reuses a straight's geometry but is retyped as flexible, so the flex
  // commands have a template.
  TrackDef flexible = fixtures::straight(90);  // a flex template: one stock piece of 90 cm
  flexible.Typ = TypFlexible;
  f.write(fixtures::library(QStringLiteral("Fuzz"), {fixtures::straight(10), fixtures::curve(30, 30),
                                                     fixtures::straight(1), fixtures::curve(60, 15), flexible}));
  f.close();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs longer than 400 bytes are skipped outright.
  if (size > 400) return 0;  // long sequences add time, not paths
  // Each input gets a fresh session and a new 150 cm plan, so no state carries over from earlier
  // inputs.
  ScriptSession s(libraryFolder->path());
  // A small plan (150 cm square) keeps each redraw cheap; commands still reach past its edges.
  s.plan().Neu(150, 150, false);
  // Built once and shared by all inputs.
  static const ScriptCommandTable commands = editorScriptCommands();
  auto run = [&](const QString& line) {
    // The first word is the command name; an unknown name runs nothing, but the invariants are
    // still checked.
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString name = words.takeFirst();
    for (const ScriptCommand& c : commands)
      if (c.name == name) {
        (void)c.run(s, words);  // a refused argument is an answer too; the run goes on
        break;
      }
    // Cleared after each command so output does not pile up over a long sequence.
    s.out().clear();
    check(s, line);
  };
  // The small plan: three joined tracks and a loose one.
  for (const char* line : {"library Fuzz", "choose 1", "click 100 100", "arrow 1", "choose 2", "arrow 1",
                           "choose 3", "click 400 300"})
    run(QString::fromLatin1(line));
  // Each command consumes at least one byte, so the loop ends when the input is used up.
  Bytes in(data, size);
  while (!in.done()) run(commandLine(in));
  return 0;
}
