#pragma once
// Flex track on the plan: one drag of the flex tool, joining two free ends with an easement, and
// changing a flex piece's length. Each is one function on the command context, so that the flex
// tool's states and the undo commands call the same step the script does.

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "editor/commands/CommandContext.h"
#include "editor/commands/Positioning.h"
#include "plan/FlexGeometry.h"

namespace editcmd {

inline const QString kNoFlexTemplate = QStringLiteral(
    "Es ist kein Flexgleis gewählt. Wählen Sie in der Gleisliste ein Gleis der Art \"Flexible\" als Vorlage.");
inline const QString kNoFreeEnd = QStringLiteral("Gleis %1 hat keinen freien Anschlusspunkt %2.");
inline const QString kSameEnd = QStringLiteral("Ein Anschlusspunkt kann nicht mit sich selbst verbunden werden.");
inline const QString kNoFlexPiece = QStringLiteral("Nur bei Flexgleis kann die Länge geändert werden.");
inline const QString kFlexLengthRange = QStringLiteral("Die Länge eines Flexgleises muss zwischen 0,1 und %1 cm liegen.");
inline const QString kFlexBendTooLong = QStringLiteral("Ein gebogenes Flexgleis kann höchstens einen vollen Kreis lang sein.");

// The longest piece a length change makes (cm): as far as a track may lie.
inline constexpr double kLongestFlexCm = 100000;

// Where a free point leads on: its place and the heading of a track laid on from it.
std::optional<FlexPose> freeEnd(const CommandContext& c, int track, int point);

// The template for laying flex track: the chosen list track when it is a flexible track of a
// library, else the template of the first of `pieces` that is a flex piece (laying on from a
// piece continues with its look). nullopt, with the message, when there is none.
std::optional<FlexTemplate> flexTemplateFor(CommandContext& c, const ChosenTrack& chosen, const std::vector<int>& pieces);

// One drag of the flex tool from free point `point` of `track` to `to`, released there: the piece
// (flexDrag) joined to its start and, with automatic joining, to a free point at its far end. It
// becomes the current and selected track and is recorded as "Gleis anfügen". The new track, or -1.
int layFlex(CommandContext& c, const FlexTemplate& tmpl, int track, int point, QPointF to, double minRadius);

// "Mit Flexgleis verbinden": the connection (flexJoin) from free point p1 of t1 to free point p2
// of t2, its pieces joined to each other and at both ends, selected. The new tracks; none (and
// the message) when it is refused.
std::vector<int> joinWithFlex(CommandContext& c, const FlexTemplate& tmpl, int t1, int p1, int t2, int p2,
                              double minRadius);

// "Länge ändern...": flex piece `track` becomes `lengthCm` long (whole millimetres) from its start,
// a bend keeping its radius; a joint at its far end is freed. False (message) when it is no flex
// piece or the length is out of range.
bool changeFlexLength(CommandContext& c, int track, double lengthCm);

}  // namespace editcmd
