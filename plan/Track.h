#pragma once
// One placed track: a reference to its definition plus what belongs to this copy — position,
// angle, the joints of its connection points and a few display flags.
//
// Joints are symmetric: when point p of track A is joined to point q of track B, point q of B is
// joined to point p of A. Only `Connect` says whether a point is joined; GLIndex and GLPunkt of a
// free point mean nothing. Joined points share one height: every operation that joins two
// points makes their heights equal (PlanHeights.h).

#include <array>
#include <cstdint>

struct TrackDef;

// No track wherever a track index is stored; no point wherever a point number is stored.
inline constexpr std::int16_t kNoTrack = 30000;
inline constexpr std::uint8_t kNoPoint = 255;
// Argument values of SetMPoint that leave a field unchanged.
inline constexpr int kKeepConnect = 100;

struct MPoint {
  float X = 0;  // offset from the track's position: the definition's point rotated by Winkel
  float Y = 0;
  bool Connect = false;
  std::int16_t GLIndex = 0;  // Index of the joined track
  std::uint8_t GLPunkt = 0;  // point number on the joined track
  float Height = 0;          // millimetres above the baseboard
  bool operator==(const MPoint&) const = default;
};

class Track {
 public:
  static constexpr int kMaxPoints = 8;

  std::int16_t Index = 0;             // position in the plan's Tracks
  std::int16_t TrackBiblioIndex = 0;  // 1-based number of the definition in its library
  std::int16_t BibliostartIndex = 0;  // library's StartIndex - 1
  std::int16_t BiblioIndex = 0;       // index of the library in Biblios
  float PosX = 0;                     // plan units
  float PosY = 0;
  float Winkel = 0;                   // degrees
  std::uint8_t AnzahlMpoints = 0;     // highest point index
  std::array<MPoint, kMaxPoints> MPoints{};
  std::int32_t Color = -1;            // override colour 0x00BBGGRR, -1 for none
  bool Tunnel = false;
  float Radius = 0;                   // cm, copied from the definition
  std::uint8_t Ebene = 0;
  std::uint8_t Flex = 0;

  int pointCount() const { return int(AnzahlMpoints) + 1; }

  // Writes point `Index`; X and Y always, the others unless they hold their sentinel
  // (Connect kKeepConnect, GLPunkt kNoPoint, GLIndex kNoTrack). A point number above 7 is reported
  // as "SetMPoint" and changes nothing.
  void SetMPoint(int Index, float X, float Y, int Connect, int GLPunkt, int GLIndex);
  // Reads point `MPIndex`; false (reported as "GetMpoint", outputs untouched) for a number above 7.
  bool GetMpoint(int MPIndex, float& X, float& Y, bool& Connect, std::int16_t& GLIndex,
                 std::uint8_t& GleisPunkt) const;

  // Frees every point that refers to track TIndex (the caller frees the other side).
  void DisconnectTrack(int TIndex);
  // After track DeletedIndex was removed: lowers every reference above it by one.
  void DecreaseIndexes(int DeletedIndex);
  // Normalises Winkel with the four single-precision steps, using the track's definition.
  void CheckWinkel(const TrackDef& def);
  // Point offsets recomputed from the definition for the current Winkel, joints unchanged
  // (what every drawing of the track does first).
  void UpdatePointOffsets(const TrackDef& def);

  // Plan position of point i (position + offset).
  float absX(int i) const { return PosX + MPoints[std::size_t(i)].X; }
  float absY(int i) const { return PosY + MPoints[std::size_t(i)].Y; }
  bool allPointsJoined() const;
};
