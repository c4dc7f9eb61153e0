/*
 * Keeps a placed track's connection points. It writes and reads single points with range checks
 * reported through ReportError, clears and renumbers joint references when tracks go away,
 * normalises the angle, and recomputes point offsets from the definition. Each loop stops at both
 * AnzahlMpoints and kMaxPoints, so a count above 7 cannot index past the array.
 */
#include "plan/Track.h"

#include <QString>

#include "base/ErrorSink.h"
#include "libraries/TrackDef.h"
#include "plan/TrackGeometry.h"

void Track::SetMPoint(int Index, float X, float Y, int Connect, int GLPunkt, int GLIndex) {
  if (Index < 0 || Index >= kMaxPoints) {
    ReportError(QStringLiteral("SetMPoint"), QStringLiteral("Punkt %1 gibt es nicht.").arg(Index), 9);
    return;
  }
  MPoint& p = MPoints[std::size_t(Index)];
  p.X = X;
  p.Y = Y;
  // Each sentinel leaves its field as it was, and any other non-zero Connect value means joined.
  if (Connect != kKeepConnect) p.Connect = Connect != 0;
  if (GLPunkt != kNoPoint) p.GLPunkt = std::uint8_t(GLPunkt);
  if (GLIndex != kNoTrack) p.GLIndex = std::int16_t(GLIndex);
}

bool Track::GetMpoint(int MPIndex, float& X, float& Y, bool& Connect, std::int16_t& GLIndex,
                      std::uint8_t& GleisPunkt) const {
  if (MPIndex < 0 || MPIndex >= kMaxPoints) {
    ReportError(QStringLiteral("GetMpoint"), QStringLiteral("Punkt %1 gibt es nicht.").arg(MPIndex), 9);
    return false;
  }
  const MPoint& p = MPoints[std::size_t(MPIndex)];
  X = p.X;
  Y = p.Y;
  Connect = p.Connect;
  GLIndex = p.GLIndex;
  GleisPunkt = p.GLPunkt;
  return true;
}

void Track::DisconnectTrack(int TIndex) {
  for (int i = 0; i <= AnzahlMpoints && i < kMaxPoints; ++i) {
    MPoint& p = MPoints[std::size_t(i)];
    // Only GLIndex is compared, so a free point holding this index is reset too.
    if (p.GLIndex == TIndex) {
      p.Connect = false;
      p.GLIndex = kNoTrack;
    }
  }
}

void Track::DecreaseIndexes(int DeletedIndex) {
  for (int i = 0; i <= AnzahlMpoints && i < kMaxPoints; ++i) {
    MPoint& p = MPoints[std::size_t(i)];
    // Deleting track 3 turns a reference to 5 into 4. References to 3 itself are left to
    // DisconnectTrack.
    if (p.GLIndex > DeletedIndex) p.GLIndex = std::int16_t(p.GLIndex - 1);
  }
}

void Track::CheckWinkel(const TrackDef& def) {
  // The end angle of the first arc, or 0 for a track without arcs.
  const float endWinkel = def.HatBogen && !def.Bogen.empty() ? def.Bogen[0].EndWinkel : 0.0f;
  // Single precision throughout, steps in this order.
  if (AnzahlMpoints > 1 && Winkel + endWinkel > 359.0f) Winkel -= 360.0f;
  // With def.Winkel 0 and no arc, a Winkel of -90 becomes 270, and the later steps leave it alone.
  if (Winkel < def.Winkel - endWinkel + 1.0f) Winkel += 360.0f;
  if (Winkel > 360.0f - endWinkel) Winkel -= 360.0f;
  if (Winkel > 359.0f) Winkel -= 360.0f;
}

void Track::UpdatePointOffsets(const TrackDef& def) {
  for (int i = 0; i <= AnzahlMpoints && i < kMaxPoints; ++i) {
    // Offsets come from the definition alone; joint fields and heights stay as they are.
    const QPointF r = PointOffset(def, i, Winkel);
    MPoints[std::size_t(i)].X = float(r.x());
    MPoints[std::size_t(i)].Y = float(r.y());
  }
}

bool Track::allPointsJoined() const {
  for (int i = 0; i <= AnzahlMpoints && i < kMaxPoints; ++i)
    if (!MPoints[std::size_t(i)].Connect) return false;
  return true;
}
