#include "editor/EditScriptCommands.h"

#include <algorithm>

#include "editor/EditMenus.h"
#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/Rotation.h"
#include "libraries/NumberFormat.h"
#include "plan/Plan.h"

namespace {

using A = const QStringList&;
using S = ScriptSession&;

// A number with a decimal point or comma.
std::optional<double> number(const QString& word) {
  bool ok = false;
  const double v = word.toDouble(&ok);
  if (ok) return v;
  return parseDecimal(word);
}

QString wrongCount(const QString& name) { return QStringLiteral("falsche Anzahl von Argumenten für ") + name; }

// Reads args[from .. from + count) as numbers; the error names the first word that is none.
QString numbers(A args, int from, int count, std::vector<double>& out) {
  for (int k = from; k < from + count; ++k) {
    const auto v = number(args[k]);
    if (!v) return QStringLiteral("keine Zahl: ") + args[k];
    out.push_back(*v);
  }
  return {};
}

void printMenu(S s, const std::vector<MenuEntry>& entries) {
  for (const QString& line : describeMenu(entries).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) s.print(line);
}

// A command without arguments that runs one editor command.
ScriptCommand simple(const char* name, void (PlanEditor::*command)()) {
  const QString n = QString::fromLatin1(name);
  return {n, n, [n, command](S s, A a) -> QString {
            if (!a.isEmpty()) return wrongCount(n);
            (s.editor().*command)();
            return {};
          }};
}

}  // namespace

std::vector<ScriptCommand> editingScriptCommands() {
  return {
      simple("searchconnect", &PlanEditor::searchConnections),
      simple("disconnect", &PlanEditor::disconnectTracks),
      simple("connecttool", &PlanEditor::startConnectTool),
      {QStringLiteral("rotate"), QStringLiteral("rotate ANGLE [PIVOT]"),
       [](S s, A a) -> QString {
         if (a.size() < 1 || a.size() > 2) return wrongCount(QStringLiteral("rotate"));
         std::vector<double> v;
         if (QString err = numbers(a, 0, int(a.size()), v); !err.isEmpty()) return err;
         PlanEditor& e = s.editor();
         e.rotateAbout(float(v[0]), a.size() == 2 ? int(v[1]) : e.editorSettings.LastMP);
         return {};
       }},
      {QStringLiteral("rotatedialog"), QStringLiteral("rotatedialog TEXT PIVOT"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("rotatedialog"));
         std::vector<double> v;
         if (QString err = numbers(a, 1, 1, v); !err.isEmpty()) return err;
         RotateDialogModel& d = s.editor().rotateDialogModel();
         d.typeAngle(a[0]);
         d.pivot = std::clamp(int(v[0]), 0, int(editcmd::kPivotCaptions.size()) - 1);
         s.editor().acceptRotateDialog();
         return {};
       }},
      {QStringLiteral("handle"), QStringLiteral("handle X Y"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("handle"));
         std::vector<double> v;
         if (QString err = numbers(a, 0, 2, v); !err.isEmpty()) return err;
         if (!s.editor().dragHandleTo(QPointF(v[0], v[1]))) return QStringLiteral("kein Drehgriff sichtbar");
         return {};
       }},
      {QStringLiteral("position"), QStringLiteral("position X Y ANGLE"),
       [](S s, A a) -> QString {
         // The exact position dialog, typed into; it places through the editor's PlaceTrack.
         if (a.size() != 3) return QStringLiteral("position X Y ANGLE");
         PlanEditor& e = s.editor();
         if (!e.canPosition()) return {};
         PositionDialogModel& d = e.dialogValues.position;
         d.x.typeText(a[0]);
         d.y.typeText(a[1]);
         d.typeAngle(a[2]);
         e.acceptPositionDialog();
         return {};
       }},
      {QStringLiteral("moveplan"), QStringLiteral("moveplan DX DY"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("moveplan"));
         PlanEditor& e = s.editor();
         if (!e.canMovePlan()) return {};
         MovePlanDialogModel& d = e.dialogValues.movePlan;
         d.x.typeText(a[0]);
         d.y.typeText(a[1]);
         e.acceptMovePlanDialog();
         return {};
       }},
      simple("swap", &PlanEditor::swapAtGIndex),
      simple("undo", &PlanEditor::MakeUndo),
      simple("copy", &PlanEditor::copySelection),
      simple("cut", &PlanEditor::cutSelection),
      simple("paste", &PlanEditor::paste),
      simple("delete", &PlanEditor::deleteSelection),
      simple("front", &PlanEditor::bringToFront),
      simple("back", &PlanEditor::sendToBack),
      {QStringLiteral("tunnel"), QStringLiteral("tunnel on|off"),
       [](S s, A a) -> QString {
         // As the menu entry: both "&Im Tunnel" entries follow.
         if (a.size() != 1 || (a[0] != QLatin1String("on") && a[0] != QLatin1String("off")))
           return QStringLiteral("tunnel on|off");
         s.editor().setTunnel(a[0] == QLatin1String("on"));
         return {};
       }},
      {QStringLiteral("contextmenu"), QStringLiteral("contextmenu X Y"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return QStringLiteral("contextmenu X Y");
         bool okX = false, okY = false;
         const QPointF p(a[0].toDouble(&okX), a[1].toDouble(&okY));
         if (!okX || !okY) return QStringLiteral("contextmenu X Y");
         PlanEditor& e = s.editor();
         if (e.hitTest(p).kind != HitTarget::TrackImage) return QStringLiteral("kein Gleis an dieser Stelle");
         e.mouseMove(p, 0, 0);
         e.mousePress(p, kRightButton, 0);
         e.mouseRelease(p, kRightButton, 0);
         printMenu(s, contextMenuEntries(e));
         return {};
       }},
      {QStringLiteral("menu"), QStringLiteral("menu"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return QStringLiteral("menu");
         printMenu(s, editMenuEntries(s.editor()));
         s.print(QStringLiteral("undo=") + s.editor().undo.caption());
         return {};
       }},
  };
}
