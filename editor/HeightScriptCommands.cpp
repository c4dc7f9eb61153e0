/*
 * Builds the script command table for heights: each entry pairs a command word with its usage text
 * and a handler that checks the word count, reads the track and point numbers through readPoint
 * and the height through scriptargs, and returns the first error text it meets. A handler runs its
 * edit through the editor's runCommand only after every word has read, so a failing line changes
 * nothing. An empty string means success.
 */
#include "editor/HeightScriptCommands.h"

#include "editor/PlanEditor.h"
#include "editor/commands/Heights.h"
#include "editor/commands/ScriptArguments.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"

namespace {

using A = const QStringList&;
using S = ScriptSession&;

// A track of the plan and one of its points from two words.
QString readPoint(S s, A a, int from, int& track, int& point) {
  // Trackanzahl counts the tracks, so a plan with none gives -1 and is refused before any word is
  // read.
  const int last = s.plan().Trackanzahl() - 1;
  if (last < 0) return QStringLiteral("Der Gleisplan enthält keine Gleise.");
  if (QString err = scriptargs::readWhole(a[from], 0, last, QStringLiteral("Gleis"), track); !err.isEmpty()) return err;
  // The track is read first because the point's upper bound, AnzahlMpoints, belongs to that track.
  const int points = s.plan().Tracks[std::size_t(track)].AnzahlMpoints;
  return scriptargs::readWhole(a[from + 1], 0, points, QStringLiteral("Punkt"), point);
}

}  // namespace

ScriptCommandTable heightScriptCommands() {
  return {
      {QStringLiteral("height"), QStringLiteral("height TRACK POINT MM"),
       [](S s, A a) -> QString {
         // A wrong word count returns the usage text as the error.
         if (a.size() != 3) return QStringLiteral("height TRACK POINT MM");
         int track = 0, point = 0;
         double mm = 0;
         if (QString err = readPoint(s, a, 0, track, point); !err.isEmpty()) return err;
         if (QString err = scriptargs::readNumber(a[2], kLowestHeight, kHighestHeight, QStringLiteral("Höhe"), mm);
             !err.isEmpty())
           return err;
         s.editor().runCommand([&](CommandContext& c) { editcmd::SetHeight(c, track, point, mm); });
         return {};
       }},
      {QStringLiteral("grade"), QStringLiteral("grade FROM_TRACK FROM_POINT TO_TRACK TO_POINT"),
       [](S s, A a) -> QString {
         if (a.size() != 4) return QStringLiteral("grade FROM_TRACK FROM_POINT TO_TRACK TO_POINT");
         int fromTrack = 0, fromPoint = 0, toTrack = 0, toPoint = 0;
         if (QString err = readPoint(s, a, 0, fromTrack, fromPoint); !err.isEmpty()) return err;
         // The second point starts at word 2, and both points are checked before LevelHeights
         // runs.
         if (QString err = readPoint(s, a, 2, toTrack, toPoint); !err.isEmpty()) return err;
         s.editor().runCommand(
             [&](CommandContext& c) { editcmd::LevelHeights(c, fromTrack, fromPoint, toTrack, toPoint); });
         return {};
       }},
  };
}
