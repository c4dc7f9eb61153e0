/*
 * Implements the track count, area and parts list commands as a message or as printed lines, and
 * the script table that maps words to them. Each script handler checks its arguments and returns
 * an error text, or an empty string on success.
 */
#include "tools/StatisticsCommands.h"

#include "base/UserDialogs.h"
#include "plan/PlanHooks.h"
#include "plan/Plan.h"
#include "tools/PlanArea.h"
#include "tools/TrackCount.h"

void countTracksCommand(PlanToolContext& c) {
  c.dialogs->showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), trackCountText(*c.plan));
}

void printPartsListLines(PlanToolContext& c) {
  // FillUp shows its own message when there is nothing to list; in that case no lines are printed.
  if (const auto list = FillUp(*c.plan, *c.libraries, *c.dialogs))
    for (const QString& line : list->textLines()) c.print(line);
}

void printAreaLines(PlanToolContext& c) {
  const PlanArea a = planArea(*c.plan);
  c.print(QStringLiteral("AREA ") + a.sizeText);
  // An empty plan prints the hidden sketch with its label; otherwise the sketch size is printed,
  // for example "SKETCH 120x60".
  if (a.empty)
    c.print(QStringLiteral("SKETCH hidden ") + a.sketchLabel);
  else
    c.print(QStringLiteral("SKETCH %1x%2").arg(a.sketch.width()).arg(a.sketch.height()));
}

bool createBaseboardCommand(PlanToolContext& c) {
  const PlanArea a = planArea(*c.plan);
  // Returns false only for a plan without tracks. An unchanged board still returns true, without
  // recording a step or redrawing.
  if (a.empty) return false;
  if (createBaseboardFromArea(*c.plan, a)) {
    // A new board is a change the user must be asked to save.
    c.plan->ChangeSinceLastSave = true;
    // recordChange and hooks are optional, so each is checked before use.
    if (c.recordChange) c.recordChange(kBaseboardStepLabel);
    if (c.hooks) c.hooks->redrawPlan();
  }
  return true;
}

PlanToolScriptTable statisticsScriptCommands() {
  return {
      {QStringLiteral("count"), QStringLiteral("count"),
       [](PlanToolContext& c, const QStringList& args) -> QString {
         if (!args.isEmpty()) return QStringLiteral("Aufruf: count");
         countTracksCommand(c);
         return {};
       }},
      {QStringLiteral("area"), QStringLiteral("area [create]"),
       [](PlanToolContext& c, const QStringList& args) -> QString {
         if (args.isEmpty()) {
           printAreaLines(c);
           return {};
         }
         if (args.size() == 1 && args[0] == QLatin1String("create"))
           return createBaseboardCommand(c) ? QString() : QStringLiteral("Es sind keine Gleise verlegt.");
         return QStringLiteral("Aufruf: area [create]");
       }},
      {QStringLiteral("partslist"), QStringLiteral("partslist"),
       [](PlanToolContext& c, const QStringList& args) -> QString {
         if (!args.isEmpty()) return QStringLiteral("Aufruf: partslist");
         printPartsListLines(c);
         return {};
       }},
  };
}
