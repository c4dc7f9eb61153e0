#pragma once
// Recording the steps of the undo history, taking them back and repeating them. Every change of
// the plan is recorded under its label; a change no step recorded empties the history (the
// runner finds it after each command), so that no step is ever applied to a plan it does not fit.

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/commands/CommandContext.h"
#include "render/PlanToolContext.h"

namespace editcmd {

// The step labels of changes the three-step list of old could not describe.
inline const QString kStepSwap = QStringLiteral("Anschlüsse tauschen");
inline const QString kStepPosition = QStringLiteral("Gleis positionieren");
inline const QString kStepMovePlan = QStringLiteral("Gleisplan verschieben");
inline const QString kStepBaseboard = kBaseboardStepLabel;
inline const QString kStepTunnel = QStringLiteral("Tunnel ändern");
inline const QString kStepOrder = QStringLiteral("Reihenfolge ändern");
inline const QString kStepRepair = QStringLiteral("Gleisplan reparieren");
inline const QString kStepClearView = QStringLiteral("Ansicht löschen");

// Records the change since the last step as step `label` (nothing when the plan did not change).
void recordStep(CommandContext& c, const QString& label);
// Records "Gleis platzieren" (1) or "Gleis anfügen" (22), the labels of the old list's codes.
void recordUndo(CommandContext& c, std::uint8_t code, int track);
// Records the move of the selection ("Gleise verschieben").
void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy);
// Empties the history when the plan no longer is as its last step left it; true when it was.
bool checkHistory(CommandContext& c);
// "&Rückgängig": the most recent step is taken back and waits for "&Wiederholen".
void MakeUndo(CommandContext& c);
// "&Wiederholen": the step most recently taken back, as it was.
void MakeRedo(CommandContext& c);

}  // namespace editcmd
