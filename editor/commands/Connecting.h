#pragma once
// Connecting and disconnecting tracks: the explicit search of two selected tracks, cutting the
// joint of two selected tracks, the connect tool that moves the selected segment so that one of
// its free ends continues another track, and cutting the selection loose.

#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/commands/CommandContext.h"

namespace editcmd {

inline const QString kSelectTwoFirst = QStringLiteral("Markieren Sie zuerst zwei Gleise!");
inline const QString kOnlyTwo = QStringLiteral("Markieren Sie Bitte nur zwei Gleise!");
inline const QString kFoundAndJoined =
    QStringLiteral("Es wurde eine Verbindung zwischen den beiden Gleisen gefunden! Sie wurden verbunden.");
inline const QString kNoneFound = QStringLiteral("Es wurden keine Verbindungen zwischen den beiden Gleisen gefunden!");
inline const QString kSelectTwoJoinedFirst = QStringLiteral("Markieren Sie erst zwei miteinander verbundende Gleise!");
inline const QString kOnlyTwoJoined = QStringLiteral("Markieren Sie nur zwei miteinander verbundende Gleise!");
inline const QString kNotJoined = QStringLiteral("Die markierten Gleise sind nicht miteinander verbunden!");
inline const QString kSelectToMoveFirst =
    QStringLiteral("Markieren Sie zuerst die Gleise, die beim Verbinden verschoben werden sollen!");
inline const QString kNoFreeEnds = QStringLiteral("Diese Gleise haben keine freien Anschlüsse zum Verbinden!");
inline const QString kToolFirstPick =
    QStringLiteral("Werkzeug: Gleise verbinden; Klicken Sie nun auf ein freien Gleisende eines markierten Gleises");
inline const QString kToolSecondPick =
    QStringLiteral("Werkzeug: Gleise verbinden; Klicken Sie nun auf ein freies Gleisende eines beliebigen Gleises!");
inline const QString kConnecting = QStringLiteral("Die Gleise werden miteinander verbunden...");

// "Gleisverbindung &suchen".
void SearchAndConnect(CommandContext& c);
// "Gleise &trennen".
void DisconnectTracks(CommandContext& c);

// "Gleise ve&rbinden": starts the tool. False when refused (message shown).
bool ConnectingTracks(CommandContext& c);
void DeactiveConnectTacks(CommandContext& c);
void endConnectToolIfActive(CommandContext& c);

enum class PickResult {
  Taken,    // first pick remembered, or the second pick joined the tracks
  Refused,  // a free end the tool does not take at this step; the tool keeps waiting
  NoPoint,  // no free end near the click: the caller ends the tool and goes on with the click
};
// A left click on track `track` at plan point `p` while the tool is active.
PickResult connectToolPick(CommandContext& c, int track, QPointF p);
// Whether hovering `track` at `p` offers a pick (the plus pointer).
bool connectToolOffers(const CommandContext& c, int track, QPointF p);

// Finishes the tool at free end `TargetMpoint` of `TargetIndex`.
void Connect_Tracks(CommandContext& c, int TargetIndex, int TargetMpoint);
// Joins point MoveMpoint of MoveTrack to point FixMpoint of FixTrack, moving MoveTrack.
bool ConnectTwoTracks(CommandContext& c, int FixTrack, int FixMpoint, int MoveTrack, int MoveMpoint);

}  // namespace editcmd
