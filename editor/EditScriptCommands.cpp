#include "editor/EditScriptCommands.h"

#include "editor/CommandOperations.h"
#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/EditMenus.h"
#include "editor/commands/ScriptArguments.h"
#include "editor/commands/ScriptCommands.h"
#include "libraries/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"

namespace {

// The commands' menu state as the editor's command enabling left it.
EditMenuState menuOf(const PlanEditor& e, const CommandState& s) {
  const EditCommandState m = e.commandState();
  EditMenuState out = s.menu;
  out.swapEnabled = m.swapConnections;
  out.trackCommands = m.remove;
  out.tunnelChecked = m.tunnelChecked;
  out.pasteEnabled = m.paste;
  return out;
}

QString runEditing(ScriptSession& session, const QString& name, const QStringList& args) {
  PlanEditor& e = session.editor();
  auto* ops = dynamic_cast<CommandOperations*>(&e.operations());
  if (!ops) return QStringLiteral("die Bearbeitungsbefehle fehlen");
  const QStringList words = QStringList{name} + args;

  if (name == QLatin1String("contextmenu")) {
    if (args.size() != 2) return QStringLiteral("contextmenu X Y");
    double x = 0, y = 0;
    QString err = scriptargs::readNumber(args[0], -kFarthestPosition, kFarthestPosition, QStringLiteral("X"), x);
    if (err.isEmpty()) err = scriptargs::readNumber(args[1], -kFarthestPosition, kFarthestPosition, QStringLiteral("Y"), y);
    if (!err.isEmpty()) return err;
    const QPointF p(x, y);
    const HitTarget hit = e.hitTest(p);
    if (hit.kind != HitTarget::TrackImage) return QStringLiteral("kein Gleis an dieser Stelle");
    e.mouseMove(p, 0, 0);
    e.mousePress(p, kRightButton, 0);
    e.mouseRelease(p, kRightButton, 0);
    CommandState& s = ops->state();
    s.menu = menuOf(e, s);
    s.menu.contextTunnelChecked = e.plan().Tracks[std::size_t(hit.index)].Tunnel;
    for (const QString& line : editcmd::describeMenu(editcmd::contextMenuEntries(s)).split('\n', Qt::SkipEmptyParts))
      session.print(line);
    return {};
  }
  if (name == QLatin1String("menu")) {
    if (!args.isEmpty()) return QStringLiteral("menu");
    CommandState& s = ops->state();
    s.menu = menuOf(e, s);
    for (const QString& line : editcmd::describeMenu(editcmd::editMenuEntries(s)).split('\n', Qt::SkipEmptyParts))
      session.print(line);
    session.print(QStringLiteral("undo=") + s.undo.caption());
    return {};
  }
  if (name == QLatin1String("tunnel")) {
    // As the menu entry: both "&Im Tunnel" entries follow.
    if (args.size() != 1 || (args[0] != QLatin1String("on") && args[0] != QLatin1String("off")))
      return QStringLiteral("tunnel on|off");
    ops->setTunnel(e, args[0] == QLatin1String("on"));
    return {};
  }
  if (name == QLatin1String("position")) {
    // The exact position dialog places through the editor's own PlaceTrack.
    if (args.size() != 3) return QStringLiteral("position X Y ANGLE");
    // Checked as numbers first; then typed as keystrokes into the dialog's boxes.
    double unused = 0;
    constexpr double kFarthestCm = kFarthestPosition / 4;
    QString err = scriptargs::readNumber(args[0], -kFarthestCm, kFarthestCm, QStringLiteral("X"), unused);
    if (err.isEmpty()) err = scriptargs::readNumber(args[1], -kFarthestCm, kFarthestCm, QStringLiteral("Y"), unused);
    if (err.isEmpty())
      err = scriptargs::readNumber(args[2], -scriptargs::kLargestAngle, scriptargs::kLargestAngle,
                                   QStringLiteral("Winkel"), unused);
    if (!err.isEmpty()) return err;
    if (e.ChosenTrack == 0) {
      e.dialogs().showMessage(MessageIcon::Information, kProgramTitle, PlanEditor::kNoTrackToLay);
      return {};
    }
    PositionDialogModel& d = ops->dialogs().position;
    d.x.typeText(args[0]);
    d.y.typeText(args[1]);
    d.typeAngle(args[2]);
    const auto r = d.accept();
    e.PlaceTrack(r.x, r.y, r.angle);
    return {};
  }
  editcmd::ScriptOutcome outcome;
  ops->run(e, [&](CommandContext& c) {
    outcome = editcmd::runScriptCommand(c, ops->dialogs(), editcmd::ChosenTrack{}, words);
  });
  for (const QString& line : outcome.output) session.print(line);
  return outcome.error;
}

}  // namespace

std::vector<ScriptCommand> editingScriptCommands() {
  const std::vector<std::pair<const char*, const char*>> usage = {
      {"searchconnect", "searchconnect"}, {"disconnect", "disconnect"}, {"connecttool", "connecttool"},
      {"rotate", "rotate ANGLE [PIVOT]"}, {"rotatedialog", "rotatedialog TEXT PIVOT"}, {"handle", "handle X Y"},
      {"position", "position X Y ANGLE"}, {"moveplan", "moveplan DX DY"}, {"swap", "swap"}, {"undo", "undo"},
      {"copy", "copy"}, {"cut", "cut"}, {"paste", "paste"}, {"delete", "delete"}, {"front", "front"},
      {"back", "back"}, {"tunnel", "tunnel on|off"}, {"contextmenu", "contextmenu X Y"}, {"menu", "menu"}};
  std::vector<ScriptCommand> commands;
  for (const auto& [name, use] : usage) {
    const QString n = QString::fromLatin1(name);
    commands.push_back({n, QString::fromLatin1(use),
                        [n](ScriptSession& s, const QStringList& args) { return runEditing(s, n, args); }});
  }
  return commands;
}
