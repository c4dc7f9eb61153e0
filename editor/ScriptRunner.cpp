/*
 * Runs editor scripts without a window. A ScriptSession builds a workspace around a fixed
 * ScriptView, turns context menus, announced windows and progress into lines of one output buffer,
 * and takes dialog answers from values the script set beforehand. Commands are table entries
 * holding a name, a usage text and a function that returns an error text, empty on success.
 * sessionCommands supplies the generic entries, and joinScriptTables merges tables while refusing
 * repeated names. runScriptText hands each script line to its command and reports a failed save as
 * that line's error, and runModal takes over the following lines while an announced window stays
 * open.
 */
#include "editor/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>

#include "editor/commands/ScriptArguments.h"
#include "editor/PlanEditor.h"
#include "libraries/LibrarySet.h"
#include "base/ScriptDialogs.h"
#include "base/ScriptLines.h"
#include "base/ScriptProgress.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanSize.h"
#include "plan/PlanBounds.h"
#include "plan/PlanBatch.h"
#include "editor/PlanWorkspace.h"
#include "render/PlanPicture.h"

namespace {

// The fixed environment: an active window showing 1000 x 700 pixels of the plan.
class ScriptView : public EditorView, public PlanViewHost {
 public:
  // Keeps the session only to print context menus and announce windows; status and moving are
  // stored so that the state command can read them back.
  ScriptView(ScriptSession& s) : s_(&s) {}
  PlanPicture* picture = nullptr;
  // Holds the scroll position and the visible size; the scroll maxima stored here are replaced in
  // viewport() whenever a picture is set.
  Viewport vp;
  bool moving = false;
  void showTrackContextMenu(QPointF p) override {
    s_->print(QStringLiteral("CONTEXTMENU %1 %2").arg(p.x()).arg(p.y()));
  }
  void showUnloadedLibraries() override { s_->announceWindow(QStringLiteral("Nicht geladene Gleisbibliotheken")); }
  void setStatusText(const QString& text) override { status = text; }
  void setMoving(bool m) override { moving = m; }
  bool isMovingTracks() const override { return moving; }
  // Derives the scroll range from the picture at the current zoom. For example, a picture 2000
  // wide at ZoomX 0.5 seen 1000 wide gives hMaximum max(0, 1000 - 1000) = 0, so it cannot scroll
  // sideways.
  Viewport viewport() const override {
    Viewport v = vp;
    if (picture) {
      // The scroll range covers the picture at the current zoom.
      v.hMaximum = std::max(0, int(picture->Gleisplan.width() * picture->ZoomX) - v.visibleWidth);
      v.vMaximum = std::max(0, int(picture->Gleisplan.height() * picture->ZoomY) - v.visibleHeight);
    }
    return v;
  }
  // Positions are stored as given, without clamping to the maxima that viewport() computes.
  void setScrollPosition(int h, int v) override {
    vp.hValue = h;
    vp.vValue = v;
  }
  QString status;

 private:
  ScriptSession* s_;
};

}  // namespace

// Member order matters: dialogs and libs are built before the workspace that takes them, and view
// before the workspace that keeps its address. progress comes last and is attached only in the
// body, once everything exists.
struct ScriptSession::Impl {
  // Scripts drive Ferolin's editor: its messages carry Ferolin's title.
  explicit Impl(ScriptSession& s)
      : dialogs(QStringLiteral("Ferolin"), [&s](const QString& line) { s.print(line); }),
        libs(dialogs),
        view(s),
        workspace(libs, dialogs, {}, &view),
        progress([&s](const QString& line) { s.print(line); }) {
    // Progress lines from loading, repairing and printing now reach the output; the session's
    // destructor detaches this view again.
    workspace.progress().setView(&progress);
  }
  QByteArray out;
  ScriptLineSource* source = nullptr;
  const ScriptCommandTable* commands = nullptr;
  // Records shown messages and holds the answers that the answer commands set for the next
  // dialogs.
  ScriptDialogs dialogs;
  LibrarySet libs;
  ScriptView view;
  PlanWorkspace workspace;
  // The progress window as PROGRESS lines.
  ScriptProgress progress;
  // The button of the last press. move passes it as the held button so that a press followed by
  // moves drags; release resets it to 0.
  int pressedButton = 0;
};

ScriptSession::ScriptSession(const QString& libraryDir) : d(std::make_unique<Impl>(*this)) {
  PlanEditor& editor = d->workspace.editor();
  PlanPicture& picture = d->workspace.picture();
  // The view needs the picture to compute its scroll range, and the picture reports to the view as
  // its host. Both links are cut in the destructor.
  d->view.picture = &picture;
  picture.setHost(&d->view);
  // Dialogs opened by keys and menus are announced, not shown; the script types into them with
  // `rotatedialog`, `position` and `moveplan`.
  editor.showRotateDialog = [this](RotateDialogModel&) {
    // Each dialog callback only announces the window and returns false, leaving the dialog model
    // untouched.
    announceWindow(QStringLiteral("Gleis(e) drehen"));
    return false;
  };
  editor.showPositionDialog = [this](PositionDialogModel&) {
    announceWindow(QStringLiteral("Gleis exakt positionieren"));
    return false;
  };
  editor.showMovePlanDialog = [this](MovePlanDialogModel&) {
    announceWindow(QStringLiteral("Gleisplan verschieben"));
    return false;
  };
  // Libraries are discovered only when a directory is given.
  if (!libraryDir.isEmpty()) discoverLibraries(d->libs, libraryDir);
  // The plan is drawn, the track list filled and the tool mode set before any script line runs, so
  // the first command finds a ready editor.
  picture.createPlan(d->workspace.plan().ScaleWidth, d->workspace.plan().ScaleHeight);
  picture.DrawAllTracks(false);
  editor.trackList().RefreshEntrys();
  editor.SetMode(PlanEditor::kToolMode);
}

ScriptSession::~ScriptSession() {
  extension.reset();  // it refers to the workspace
  // Host and progress view are cleared while Impl still exists, so neither the picture nor the
  // progress model keeps a pointer into it after it is gone.
  d->workspace.picture().setHost(nullptr);
  d->workspace.progress().setView(nullptr);
}
PlanEditor& ScriptSession::editor() { return d->workspace.editor(); }
Plan& ScriptSession::plan() { return d->workspace.plan(); }
PlanWorkspace& ScriptSession::workspace() { return d->workspace; }
LibrarySet& ScriptSession::libraries() { return d->libs; }
QByteArray& ScriptSession::out() { return d->out; }
// Every printed line is encoded as UTF-8 and ends in a newline.
void ScriptSession::print(const QString& line) { d->out += line.toUtf8() + '\n'; }
void ScriptSession::announceWindow(const QString& caption) { d->dialogs.announceWindow(caption); }
void ScriptSession::setAnswer(DialogAnswer answer) { d->dialogs.answer = answer; }
// Returns the messages shown since the last call and empties the list, so each message is taken
// exactly once.
QStringList ScriptSession::takeMessages() {
  QStringList m = d->dialogs.shown;
  d->dialogs.shown.clear();
  return m;
}
UserDialogs& ScriptSession::dialogs() { return d->dialogs; }

// Compares the plan's failed-save counter with a value taken before a command. For example, 2
// before and 3 after returns the text of the last failure; equal counts give an empty string.
QString ScriptSession::saveFailureSince(int failedSaves) {
  return plan().failedSaves() > failedSaves ? plan().lastSaveFailure() : QString();
}

// Collects pointers into this session for a tool. recordChange and print call back into the
// session, so the context must not outlive it.
PlanToolContext ScriptSession::toolContext() {
  PlanToolContext c;
  c.plan = &d->workspace.plan();
  c.picture = &d->workspace.picture();
  c.libraries = &d->libs;
  c.dialogs = &d->dialogs;
  c.hooks = &d->workspace.hooks();
  c.settings = &toolSettings;
  c.printing = &printing;
  c.selection = d->workspace.editor().markedTracks();
  c.recordChange = [this](const QString& label) { d->workspace.editor().recordChange(label); };
  c.script = this;
  c.print = [this](const QString& line) { print(line); };
  return c;
}

// Passing null pointers detaches both. runModal then returns closed() at once, and no general
// commands are offered as a fallback.
void ScriptSession::attach(ScriptLineSource* source, const ScriptCommandTable* commands) {
  d->source = source;
  d->commands = commands;
}

// Announces the window, then feeds the source's lines to the window's own commands until closed()
// holds or the lines run out. It returns whether the window ended closed, and each error is handed
// to the source's fail.
bool ScriptSession::runModal(const QString& caption, const ScriptLineRunner& commands, const std::function<bool()>& closed) {
  announceWindow(caption);
  if (!d->source) return closed();
  QString name;
  QStringList args;
  while (!closed() && d->source->next(name, args)) {
    // Counted before the command, so that a save failing inside it becomes this line's error.
    const int failedSaves = plan().failedSaves();
    QString error = commands(name, args);
    if (error == kNotAWindowCommand) {
      const ScriptCommand* general = nullptr;
      if (d->commands)
        for (const ScriptCommand& c : *d->commands)
          if (c.name == name && c.anywhere) general = &c;
      // A name the window does not know falls back to a session command marked as usable anywhere;
      // when several entries match, the last one found is used. Any other name gives an error
      // naming the open window.
      error = general ? general->run(*this, args) : QStringLiteral("Das Fenster \"%1\" ist offen: %2 geht hier nicht").arg(caption, name);
    }
    if (error.isEmpty()) error = saveFailureSince(failedSaves);
    if (!error.isEmpty()) d->source->fail(error);
  }
  return closed();
}

namespace {

using scriptargs::readFlag;
using scriptargs::readNumber;
using scriptargs::readWhole;

// Optional words after the coordinates: a button and modifiers.
QString parseMouse(const QStringList& args, int from, int& button, int& shift) {
  // Defaults to the left button with no modifiers, and words are compared in lower case. A later
  // button word replaces an earlier one while modifiers accumulate, so "right ctrl shift" gives
  // kRightButton with kCtrlMask|kShiftMask. Any other word fails, quoted as written.
  button = kLeftButton;
  shift = 0;
  for (int i = from; i < args.size(); ++i) {
    const QString w = args[i].toLower();
    if (w == QLatin1String("left")) button = kLeftButton;
    else if (w == QLatin1String("right")) button = kRightButton;
    else if (w == QLatin1String("middle")) button = kMiddleButton;
    else if (w == QLatin1String("ctrl")) shift |= kCtrlMask;
    else if (w == QLatin1String("shift")) shift |= kShiftMask;
    else if (w == QLatin1String("alt")) shift |= kAltMask;
    else return QStringLiteral("unbekanntes Wort ") + args[i];
  }
  return {};
}


// A list entry, 1-based, of the list shown.
QString parseEntry(ScriptSession& s, const QStringList& a, int& n) {
  // Takes exactly one word, read as a whole number from 1 to the count of list items. Callers
  // subtract 1 to get the list's 0-based index.
  if (a.size() != 1) return QStringLiteral("Eintragsnummer erwartet");
  return readWhole(a[0], 1, s.editor().trackList().Items.size(), QStringLiteral("Eintragsnummer"), n);
}

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// For example, {3, 7} gives "3,7" and an empty list gives an empty string.
QString joinTracks(const std::vector<std::int16_t>& list) {
  QStringList parts;
  for (auto t : list) parts << QString::number(t);
  return parts.join(QLatin1Char(','));
}

QString pointerName(PlanPointer p) {
  // A value outside the listed enumerators falls through the switch and gets an empty name.
  switch (p) {
    case PlanPointer::Default: return QStringLiteral("Default");
    case PlanPointer::Crosshair: return QStringLiteral("Crosshair");
    case PlanPointer::NoEntry: return QStringLiteral("NoEntry");
    case PlanPointer::Move: return QStringLiteral("Move");
    case PlanPointer::Plus: return QStringLiteral("Plus");
    case PlanPointer::DoubleArrow: return QStringLiteral("DoubleArrow");
    case PlanPointer::Busy: return QStringLiteral("Busy");
    case PlanPointer::FourHeaded: return QStringLiteral("FourHeaded");
  }
  return {};
}

// One line of the editor's flags.
QString stateLine(ScriptSession& s) {
  // Builds space-separated KEY=VALUE pairs. List values are comma-joined and blanks in the library
  // name become underscores, so every pair but the last stays one word. Kopieren, Ausschneiden,
  // Loeschen, Drehen and Tunnel all read trackCommands, so they always print the same flag.
  PlanEditor& e = s.editor();
  const Plan& plan = s.plan();
  // The indices of the visible arrows, for example "0,3".
  QStringList arrows;
  for (int i = 0; i < int(plan.Arrows.size()); ++i)
    if (plan.Arrows[size_t(i)].Visible) arrows << QString::number(i);
  const Viewport v = e.view().viewport();
  const EditMenuState& c = e.menu;
  QStringList f;
  f << QStringLiteral("Trackanzahl=%1").arg(e.Trackanzahl()) << QStringLiteral("Trackaktuell=%1").arg(e.Trackaktuell)
    << QStringLiteral("SelectTrack=%1").arg(e.SelectTrack) << QStringLiteral("Segment=") + flag(e.Segment)
    << QStringLiteral("SegmentTracks=") + joinTracks(e.SegmentTracks) << QStringLiteral("ChosenTrack=%1").arg(e.ChosenTrack)
    << QStringLiteral("Markieren=") + flag(e.Markieren()) << QStringLiteral("Moving=") + flag(e.Moving())
    << QStringLiteral("CtrlHover=") + flag(e.CtrlHover()) << QStringLiteral("HoverTrack=%1").arg(e.HoverTrack)
    << QStringLiteral("Ignore=") + flag(e.Ignore) << QStringLiteral("GIndex=%1").arg(e.GIndex)
    << QStringLiteral("ConnectTracks=") + flag(e.ConnectTracks())
    << QStringLiteral("ChangeSinceLastSave=") + flag(e.ChangeSinceLastSave())
    << QStringLiteral("Arrows=") + arrows.join(QLatin1Char(',')) << QStringLiteral("AnzMpoints=%1").arg(plan.AnzMpoints)
    << QStringLiteral("Pointer=") + pointerName(e.planPointer()) << QStringLiteral("Scroll=%1,%2").arg(v.hValue).arg(v.vValue)
    << QStringLiteral("Library=") + e.trackList().CurrentBiblio.replace(QLatin1Char(' '), QLatin1Char('_'))
    << QStringLiteral("Kopieren=") + flag(c.trackCommands) << QStringLiteral("Ausschneiden=") + flag(c.trackCommands)
    << QStringLiteral("Loeschen=") + flag(c.trackCommands) << QStringLiteral("Drehen=") + flag(c.trackCommands)
    << QStringLiteral("Tauschen=") + flag(c.swapEnabled) << QStringLiteral("Tunnel=") + flag(c.trackCommands)
    << QStringLiteral("Einfuegen=") + flag(c.pasteEnabled)
    << QStringLiteral("Status=") + static_cast<ScriptView&>(e.view()).status;  // last: it holds blanks
  return f.join(QLatin1Char(' '));
}

// The visible part of the plan: plan units from the scroll position and the visible size at the
// zoom, cut to the plan; the zoom with four decimals.
QString viewLine(ScriptSession& s) {
  // For example, scroll 500,200 with 1000 x 700 visible at zoom 2 gives the plan rectangle 250,100
  // of size 500 x 350, which is then cut to the plan's size.
  const Viewport v = s.editor().view().viewport();
  const PlanPicture& picture = s.workspace().picture();
  // Only a zoom of exactly 0 counts as 1 here, and only the horizontal zoom is printed.
  const double zx = picture.ZoomX == 0 ? 1 : picture.ZoomX, zy = picture.ZoomY == 0 ? 1 : picture.ZoomY;
  const QRectF seen(v.hValue / zx, v.vValue / zy, v.visibleWidth / zx, v.visibleHeight / zy);
  // toRect rounds the cut rectangle to whole plan units.
  const QRect part = seen.intersected(QRectF(0, 0, s.plan().ScaleWidth, s.plan().ScaleHeight)).toRect();
  return QStringLiteral("VIEW %1 %2 %3 %4 %5")
      .arg(part.x())
      .arg(part.y())
      .arg(part.width())
      .arg(part.height())
      .arg(QString::number(zx, 'f', 4));
}

QByteArray dumpJson(ScriptSession& s) {
  PlanEditor& e = s.editor();
  // A plan whose last load version is not positive is written as version 1.
  const float version = s.plan().lastLoadVersion() > 0 ? s.plan().lastLoadVersion() : 1.0f;
  QByteArray json = loadedPlanToJson(s.plan(), version, {}).trimmed();
  // The editor's fields are spliced in just before the last closing brace; without a brace the
  // plan's JSON is returned unchanged.
  const int end = json.lastIndexOf('}');
  if (end < 0) return json;
  QByteArray extra = ",\"SelectTrack\":" + QByteArray::number(e.SelectTrack) + ",\"SegmentTracks\":[" +
                     joinTracks(e.SegmentTracks).toUtf8() + "],\"Trackanzahl\":" + QByteArray::number(e.Trackanzahl()) +
                     ",\"ChosenTrack\":" + QByteArray::number(e.ChosenTrack);
  // The inserted text starts with a comma, so it follows the plan's last member inside the same
  // object.
  json.insert(end, extra);
  return json;
}

QString keyCommand(ScriptSession& s, const QStringList& a) {
  // Modifier words follow the key name and are read case-insensitively; an unknown word fails
  // before any key is sent.
  if (a.isEmpty()) return QStringLiteral("Tastenname erwartet");
  int shift = 0;
  bool keypad = false;
  for (int i = 1; i < a.size(); ++i) {
    const QString w = a[i].toLower();
    if (w == QLatin1String("ctrl")) shift |= kCtrlMask;
    else if (w == QLatin1String("shift")) shift |= kShiftMask;
    else if (w == QLatin1String("keypad")) keypad = true;
    else return QStringLiteral("unbekanntes Wort ") + a[i];
  }
  int key = 0;
  // "+" and "-" are mapped by hand, since "+" joins the parts of a key-sequence text.
  if (a[0] == QLatin1String("+")) key = Qt::Key_Plus;
  else if (a[0] == QLatin1String("-")) key = Qt::Key_Minus;
  else {
    const QKeySequence seq = QKeySequence::fromString(a[0]);
    if (seq.isEmpty()) return QStringLiteral("unbekannte Taste ") + a[0];
    // Only the first key of the sequence is used.
    key = seq[0].key();
  }
  if (key == 0 || key == Qt::Key_unknown) return QStringLiteral("unbekannte Taste ") + a[0];
  // The key is pressed and released at once with the same modifiers; the keypad flag is passed to
  // the press alone.
  s.editor().keyDown(key, shift, keypad);
  s.editor().keyUp(key, shift);
  return {};
}

const QString kNoArguments = QStringLiteral("keine Argumente erwartet");

// A joining tolerance of a metre is far more than any track needs.
constexpr int kLargestConToleranz = 1000;

// Changes a single setting from the words KEY VALUE. Mark and GraphicDetails write straight into
// the picture's display settings, and ConToleranz goes into the plan's settings; each returns at
// once. The other keys edit a copy of the editor settings, which is applied only when the value
// was read without error.
QString setCommand(ScriptSession& s, const QStringList& a) {
  if (a.size() != 2) return QStringLiteral("set KEY VALUE erwartet");
  EditorSettings st = s.editor().settings();
  const QString& k = a[0];
  int v = 0;
  bool b = false;
  // Each setting takes only the values its options can hold.
  auto whole = [&](long long lo, long long hi) { return readWhole(a[1], lo, hi, k, v); };
  // Flags go through readFlag; the error text names the key.
  auto flagValue = [&] { return readFlag(a[1], k, b); };
  QString err;
  DisplaySettings& display = s.d->workspace.picture().settings();
  if (k == QLatin1String("Mark")) {
    // For example, "set Mark 3" fails the 0 to 2 range and leaves the display settings unchanged.
    if (!(err = whole(0, 2)).isEmpty()) return err;
    display.Mark = std::uint8_t(v);
    return {};
  } else if (k == QLatin1String("GraphicDetails")) {
    if (!(err = whole(0, 2)).isEmpty()) return err;
    display.GraphicDetails = std::uint8_t(v);
    return {};
  } else if (k == QLatin1String("ShowListe")) {
    // On a bad value err is set and st stays untouched; the check after the chain returns that
    // error.
    if ((err = whole(0, 1)).isEmpty()) st.ShowListe = std::uint8_t(v);
  } else if (k == QLatin1String("ConToleranz")) {
    // The tolerance is capped at kLargestConToleranz; a copy of the plan settings is changed and
    // set back.
    if (!(err = whole(0, kLargestConToleranz)).isEmpty()) return err;
    PlanSettings ps = s.plan().settings();
    ps.ConToleranz = v;
    s.plan().setSettings(ps);
    return {};
  } else if (k == QLatin1String("DrawByMove")) {
    if ((err = flagValue()).isEmpty()) st.DrawByMove = b;
  } else if (k == QLatin1String("Arrows")) {
    if ((err = flagValue()).isEmpty()) st.Arrows = b;
  } else if (k == QLatin1String("Rotate")) {
    if ((err = flagValue()).isEmpty()) st.Rotate = b;
  } else if (k == QLatin1String("AutoConnect")) {
    if ((err = flagValue()).isEmpty()) st.AutoConnect = b;
  } else if (k == QLatin1String("ExtInfos")) {
    if ((err = flagValue()).isEmpty()) st.ExtInfos = b;
  } else if (k == QLatin1String("DoPositioning")) {
    if ((err = flagValue()).isEmpty()) st.DoPositioning = b;
  } else if (k == QLatin1String("DoAdding")) {
    if ((err = flagValue()).isEmpty()) st.DoAdding = b;
  } else {
    return QStringLiteral("unbekannte Einstellung ") + k;
  }
  if (!err.isEmpty()) return err;
  s.editor().setSettings(st);
  return {};
}

// Entries hold name, usage and function. A trailing true marks a command that runModal also
// accepts while a window is open; here that applies only to the four answer commands.
std::vector<ScriptCommand> sessionCommands() {
  using A = const QStringList&;
  using S = ScriptSession&;
  return {
      {QStringLiteral("library"), QStringLiteral("library NAME"),
       [](S s, A a) -> QString {
         // All words are joined with single blanks, so a library name containing spaces needs no
         // quoting.
         const QString name = a.join(QLatin1Char(' '));
         TrackList& list = s.editor().trackList();
         const int pos = list.FindItem(name);
         if (pos < 0) return QStringLiteral("Bibliothek nicht in der Liste: ") + name;
         list.chooseLibrary(pos);
         return {};
       }},
      {QStringLiteral("choose"), QStringLiteral("choose N"),
       [](S s, A a) -> QString {
         int n = 0;
         if (const QString err = parseEntry(s, a, n); !err.isEmpty()) return err;
         // Script numbers are 1-based, while the list counts from 0.
         s.editor().trackList().clickEntry(n - 1);
         return {};
       }},
      {QStringLiteral("doubleclick"), QStringLiteral("doubleclick N"),
       [](S s, A a) -> QString {
         int n = 0;
         if (const QString err = parseEntry(s, a, n); !err.isEmpty()) return err;
         s.editor().trackList().doubleClickEntry(n - 1);
         return {};
       }},
      {QStringLiteral("click"), QStringLiteral("click X Y [left|right] [ctrl|shift]"),
       [](S s, A a) -> QString {
         QPointF p;
         int button = 0, shift = 0;
         QString err = scriptargs::readPoint(a, 0, p);
         if (err.isEmpty()) err = parseMouse(a, 2, button, shift);
         if (!err.isEmpty()) return err;
         // A move with no button held comes first, so the editor sees the pointer arrive before
         // the press and the release.
         s.editor().mouseMove(p, 0, shift);
         s.editor().mousePress(p, button, shift);
         s.editor().mouseRelease(p, button, shift);
         return {};
       }},
      {QStringLiteral("press"), QStringLiteral("press X Y [left|right] [ctrl|shift]"),
       [](S s, A a) -> QString {
         QPointF p;
         int button = 0, shift = 0;
         QString err = scriptargs::readPoint(a, 0, p);
         if (err.isEmpty()) err = parseMouse(a, 2, button, shift);
         if (!err.isEmpty()) return err;
         // Remembered so that later move lines drag with this button held.
         s.d->pressedButton = button;
         s.editor().mousePress(p, button, shift);
         return {};
       }},
      {QStringLiteral("move"), QStringLiteral("move X Y [ctrl|shift]"),
       [](S s, A a) -> QString {
         QPointF p;
         int button = 0, shift = 0;
         QString err = scriptargs::readPoint(a, 0, p);
         if (err.isEmpty()) err = parseMouse(a, 2, button, shift);
         if (!err.isEmpty()) return err;
         // Modifier words are read but any button word is ignored; the held button comes from the
         // last press.
         s.editor().mouseMove(p, s.d->pressedButton, shift);
         return {};
       }},
      {QStringLiteral("release"), QStringLiteral("release X Y [left|right] [ctrl|shift]"),
       [](S s, A a) -> QString {
         QPointF p;
         int button = 0, shift = 0;
         QString err = scriptargs::readPoint(a, 0, p);
         if (err.isEmpty()) err = parseMouse(a, 2, button, shift);
         if (!err.isEmpty()) return err;
         // Cleared before the release is passed on, so moves after it report no held button.
         s.d->pressedButton = 0;
         s.editor().mouseRelease(p, button, shift);
         return {};
       }},
      {QStringLiteral("arrow"), QStringLiteral("arrow I [left|right]"),
       [](S s, A a) -> QString {
         int i = 0, button = 0, shift = 0;
         if (a.isEmpty()) return QStringLiteral("Pfeilnummer 0 bis 7 erwartet");
         // The index must lie in 0 to 7 and name a visible arrow.
         if (const QString err = readWhole(a[0], 0, 7, QStringLiteral("Pfeilnummer"), i); !err.isEmpty()) return err;
         const QString err = parseMouse(a, 1, button, shift);
         if (!err.isEmpty()) return err;
         if (!s.plan().Arrows[size_t(i)].Visible) return QStringLiteral("Pfeil %1 wird nicht gezeigt").arg(i);
         // The click goes straight to the arrow handler, not through a hit test at a position.
         s.editor().bauen_MouseUp(i, button, shift);
         return {};
       }},
      {QStringLiteral("key"), QStringLiteral("key NAME [ctrl] [shift] [keypad]"), keyCommand},
      {QStringLiteral("keyup"), QStringLiteral("keyup [NAME]"),
       [](S s, A) -> QString {
         // Sends a Ctrl release with no modifiers; the words after keyup are not read.
         s.editor().keyUp(Qt::Key_Control, 0);
         return {};
       }},
      {QStringLiteral("selectall"), QStringLiteral("selectall"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         s.editor().SelectAll();
         return {};
       }},
      {QStringLiteral("load"), QStringLiteral("load FILE"),
       [](S s, A a) -> QString {
         if (a.isEmpty()) return QStringLiteral("Dateiname erwartet");
         s.plan().LoadFile(a.join(QLatin1Char(' ')));
         return {};
       }},
      {QStringLiteral("save"), QStringLiteral("save FILE"),
       [](S s, A a) -> QString {
         if (a.isEmpty()) return QStringLiteral("Dateiname erwartet");
         // A failed save is not reported here. The failed-save counter check in runScriptText or
         // runModal turns it into this line's error.
         s.plan().SaveFile(a.join(QLatin1Char(' ')));
         return {};
       }},
      {QStringLiteral("new"), QStringLiteral("new"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         s.plan().Neu(Plan::kDefaultSize / 4, Plan::kDefaultSize / 4, false);
         return {};
       }},
      {QStringLiteral("plansize"), QStringLiteral("plansize W H"),
       [](S s, A a) -> QString {
         int w = 0, h = 0;
         if (a.size() != 2) return QStringLiteral("plansize W H");
         // Width and height are each limited to a quarter of the plan size limits, matching the
         // quarter of kDefaultSize that new uses.
         QString err = readWhole(a[0], kSmallestPlanSize / 4, kLargestPlanSize / 4, QStringLiteral("Breite"), w);
         if (err.isEmpty()) err = readWhole(a[1], kSmallestPlanSize / 4, kLargestPlanSize / 4, QStringLiteral("Höhe"), h);
         if (!err.isEmpty()) return err;
         s.plan().setPlanSize(w, h);
         return {};
       }},
      {QStringLiteral("view"), QStringLiteral("view"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         s.print(viewLine(s));
         return {};
       }},
      {QStringLiteral("dump"), QStringLiteral("dump"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         // The JSON goes into the buffer directly rather than through print, with one newline
         // appended.
         s.out() += dumpJson(s) + '\n';
         return {};
       }},
      {QStringLiteral("state"), QStringLiteral("state"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         s.print(stateLine(s));
         return {};
       }},
      {QStringLiteral("set"), QStringLiteral("set KEY VALUE"), setCommand},
      {QStringLiteral("answer"), QStringLiteral("answer yes|no|cancel"),
       [](S s, A a) -> QString {
         // Exactly one word, turned into an answer by dialogAnswerOf; anything else leaves the
         // current answer in place.
         const std::optional<DialogAnswer> answer = a.size() == 1 ? dialogAnswerOf(a[0]) : std::nullopt;
         if (!answer) return QStringLiteral("yes, no oder cancel erwartet");
         s.setAnswer(*answer);
         return {};
       },
       true},
      // The answers to the next file, folder and colour choices; "cancel" cancels them.
      {QStringLiteral("answerfile"), QStringLiteral("answerfile PATH|cancel"),
       [](S s, A a) -> QString {
         if (a.isEmpty()) return QStringLiteral("Pfad oder cancel erwartet");
         const QString path = a.join(QLatin1Char(' '));
         // The word cancel stores no answer, so the next file choice is cancelled. Any other text,
         // blanks included, is taken as the path.
         s.d->dialogs.fileAnswer = path == QLatin1String("cancel") ? std::nullopt : std::optional<QString>(path);
         return {};
       },
       true},
      {QStringLiteral("answerfolder"), QStringLiteral("answerfolder PATH|cancel"),
       [](S s, A a) -> QString {
         if (a.isEmpty()) return QStringLiteral("Pfad oder cancel erwartet");
         const QString path = a.join(QLatin1Char(' '));
         s.d->dialogs.folderAnswer = path == QLatin1String("cancel") ? std::nullopt : std::optional<QString>(path);
         return {};
       },
       true},
      {QStringLiteral("answercolor"), QStringLiteral("answercolor N|cancel"),
       [](S s, A a) -> QString {
         if (a.size() != 1) return QStringLiteral("Farbwert oder cancel erwartet");
         if (a[0] == QLatin1String("cancel")) {
           // Removes the stored colour, so the next colour choice is cancelled.
           s.d->dialogs.colorAnswer.reset();
           return {};
         }
         int v = 0;
         // Any whole number from 0 to 0xFFFFFF is accepted as the colour value.
         if (QString err = readWhole(a[0], 0, 0xFFFFFF, QStringLiteral("Farbwert"), v); !err.isEmpty()) return err;
         s.d->dialogs.colorAnswer = v;
         return {};
       },
       true},
  };
}

}  // namespace

// Each call builds a fresh copy of the generic table.
ScriptCommandTable sessionScriptCommands() { return sessionCommands(); }

QString joinScriptTables(const std::vector<ScriptCommandTable>& tables, ScriptCommandTable& joined) {
  // joined is emptied first. On the first repeated name the function returns an error, and joined
  // then holds only the commands before that name; a repeat within one table fails too.
  joined.clear();
  for (const ScriptCommandTable& table : tables)
    for (const ScriptCommand& c : table) {
      if (std::any_of(joined.begin(), joined.end(), [&](const ScriptCommand& o) { return o.name == c.name; }))
        return QStringLiteral("Skriptbefehl doppelt definiert: ") + c.name;
      joined.push_back(c);
    }
  return {};
}

BatchResult runScriptText(const QString& text, const QString& libraryDir) {
  // Uses the editor's full command table and runs no preparation step.
  return runScriptText(text, libraryDir, editorScriptCommands());
}

BatchResult runScriptText(const QString& text, const QString& libraryDir, const ScriptCommandTable& commands,
                          const std::function<QString(ScriptSession&)>& prepare) {
  ScriptSession session(libraryDir);
  // A prepare step can set the session up before any line runs. Its error ends the run with exit
  // code 1 and no output.
  if (prepare)
    if (const QString error = prepare(session); !error.isEmpty()) {
      BatchResult r;
      r.error = error;
      r.exitCode = 1;
      return r;
    }
  ScriptLineSource source(text);
  session.attach(&source, &commands);
  runScriptSource(source, [&](const QString& name, const QStringList& words) {
    // Once the session is finished, the remaining lines are accepted and ignored.
    if (session.finished) return QString();
    // Commands are found by exact name, and the first match is used.
    auto it = std::find_if(commands.begin(), commands.end(), [&](const ScriptCommand& c) { return c.name == name; });
    if (it == commands.end()) return QStringLiteral("unbekannter Befehl ") + name;
    const int failedSaves = session.plan().failedSaves();
    const QString error = it->run(session, words);
    // A command's own error takes precedence; otherwise a save that failed during the command
    // becomes the error.
    return error.isEmpty() ? session.saveFailureSince(failedSaves) : error;
  });
  // The source lives in this function's frame, so the session lets go of it before the frame ends.
  session.attach(nullptr, nullptr);
  // What a room above kept goes before the session's parts it refers to.
  session.extension.reset();
  BatchResult r;
  // The output is returned even when a line failed; exit code 1 and the source's failure text mark
  // that case.
  r.out = session.out();
  if (source.failed()) {
    r.error = source.failure();
    r.exitCode = 1;
  }
  return r;
}

BatchResult scriptCommand(const QStringList& operands, const ScriptCommandTable& commands) {
  BatchResult r;
  QString file, libraryDir;
  // FILE and an optional --library-dir DIR may come in either order, so "a.txt --library-dir libs"
  // runs a.txt with the libraries found in libs. A trailing --library-dir with no value is taken
  // as the file name. A second file operand gives the usage text with exit code 1.
  for (int i = 0; i < operands.size(); ++i) {
    if (operands[i] == QLatin1String("--library-dir") && i + 1 < operands.size())
      libraryDir = operands[++i];
    else if (file.isEmpty())
      file = operands[i];
    else {
      r.error = QStringLiteral("Aufruf: ferolin --script FILE [--library-dir DIR]");
      r.exitCode = 1;
      return r;
    }
  }
  QFile f(file);
  // A missing file operand and a file that cannot be opened give the same error.
  if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("Skript nicht lesbar: ") + file;
    r.exitCode = 1;
    return r;
  }
  // The whole script is read as UTF-8 and run with the given command table.
  return runScriptText(QString::fromUtf8(f.readAll()), libraryDir, commands);
}
