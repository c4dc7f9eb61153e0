#pragma once
// One track definition of a library and its geometry elements, as held in memory.
// Geometry is in plan units (a quarter centimetre), angles in degrees.
//
// Local coordinates: X to the right, Y downwards. A placed track at angle w maps (x, y) to
// (x·cos a + y·sin a, −x·sin a + y·cos a), a = w·π/180 (counter-clockwise on screen).
// Arc angles run counter-clockwise from +X as seen on screen: the point at θ is
// (X + R·cos θ, Y − R·sin θ); an arc sweeps counter-clockwise from StartWinkel to EndWinkel.
// A connection point's Winkel is measured clockwise; its plan direction is track Winkel − point Winkel.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Kind codes below this are tracks with the full record; from here on bitmap objects (65-byte records).
inline constexpr std::uint8_t kFirstBitmapTyp = 20;
// A placed track holds at most this many connection points.
inline constexpr int kMaxTrackMpoints = 8;

// Drawing classes of lines and arcs (`Farbe`).
enum DrawingClass : std::uint8_t { FarbeSchiene = 0, FarbeAbschluss = 1, FarbeSchwelle = 2, FarbeBett = 3 };

struct DefMPoint {
  float X = 0;
  float Y = 0;
  float Winkel = 0;
  bool operator==(const DefMPoint&) const = default;
};

struct GleisLinie {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  std::uint8_t Farbe = 0;
  bool operator==(const GleisLinie&) const = default;
};

struct GleisBogen {
  float Radius = 0;
  float X = 0;
  float Y = 0;
  float EndWinkel = 0;
  float StartWinkel = 0;
  std::uint8_t Farbe = 0;
  bool operator==(const GleisBogen&) const = default;
};

// Field order and types follow the library file; texts are held blank-filled to their width
// when read from a file (a constructor may hold them shorter: the writer fills them).
struct TrackDef {
  static constexpr int kBemerkungWidth = 50;
  static constexpr int kBestNrWidth = 10;

  QString Bemerkung;
  QString BestNr;
  std::uint8_t Typ = 0;
  std::array<std::uint8_t, 4> Reserve{};
  std::int16_t AnzahlLinien = 0;  // highest index of Linien, kept even when HatLinien is false
  std::uint8_t Schwellenlinien = 0;
  std::uint8_t BettStart = 0;
  bool HatLinien = false;
  std::int16_t AnzahlBogen = 0;  // highest index of Bogen, kept even when HatBogen is false
  std::uint8_t Reserve2 = 0;
  bool HatBogen = false;
  float Radius = 0;  // cm, to the outer rail
  float Breite = 0;  // plan units
  float Hoehe = 0;   // plan units
  float Laenge = 0;  // cm
  std::uint8_t Spur = 0;
  float Winkel = 0;
  std::uint8_t AnzahlMpoints = 0;  // highest index of Mpoints
  // Always at least one element each, even when nothing was read (readers rely on element 0).
  std::vector<DefMPoint> Mpoints{1};
  std::vector<GleisLinie> Linien{1};
  std::vector<GleisBogen> Bogen{1};
  bool Gueltig = false;  // memory only

  bool isBitmapObject() const { return Typ >= kFirstBitmapTyp; }
  // Resets the element arrays to one zero element each, as the reader expects.
  void resetArrays() {
    Mpoints.assign(1, DefMPoint{});
    Linien.assign(1, GleisLinie{});
    Bogen.assign(1, GleisBogen{});
  }
  bool operator==(const TrackDef&) const = default;
};
