#pragma once
// The distance command: how far apart the connection points 0 of two selected tracks lie.

#include <QString>
#include <vector>

class Plan;
class TrackStore;
class UserDialogs;

namespace distance_texts {
inline const QString kMarkFirst =
    QStringLiteral("Markieren Sie zuerst zwei Gleis zwischen denen der Abstand berechnet werden soll.");
inline const QString kOnlyTwo = QStringLiteral("Bitte markieren Sie nur zwei Gleise.");
}  // namespace distance_texts

// `segmentActive`: a multi-track selection exists; `selected`: its track indices. The caller has
// switched off the connect tool before.
void ShowDistanz(const TrackStore& tracks, bool segmentActive, const std::vector<int>& selected,
                 UserDialogs& dialogs);

// The command on the plan: switches an active connect tool off first.
void ShowDistanz(Plan& plan, bool segmentActive, const std::vector<int>& selected, UserDialogs& dialogs);

// The message for two points in plan units.
QString distanceMessage(double x1, double y1, double x2, double y2);
