#pragma once
// The plan file (.glp): header, plan info, library lists, track records, connection entries,
// baseboard and end flag, without length fields. Readers work on the whole file in memory,
// check every count against the bytes that remain and report damage as a value.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "plan/Grundplatte.h"
#include "plan/PlanExtensions.h"

inline constexpr char kPlanSignature[] = "Lumvard Gleisplan";
inline constexpr int kPlanSignatureWidth = 80;
inline constexpr int kPlanHeaderSize = 152;
inline constexpr int kPlanInfoSize = 38;
inline constexpr int kPlanTrackSize = 33;
inline constexpr int kPlanTrackSizeOld = 27;  // before version 1.1
inline constexpr int kPlanMPointSize = 4;
inline constexpr int kGrundplatteSize = 25;
inline constexpr int kAutorWidth = 50;
inline constexpr int kPlanBNameWidth = 20;
inline constexpr float kPlanVersion = 1.17f;
inline constexpr float kPlanInfoVersion = 1.1f;

struct PlanInfoRecord {
  std::int16_t ViewWidth = 0;   // plan units
  std::int16_t ViewHeight = 0;
  float ExtentX = 0;            // right-most minus left-most image edge
  float ExtentY = 0;
  bool operator==(const PlanInfoRecord&) const = default;
};

struct PlanTrackRecord {
  std::int16_t BiblioIndex = 0;
  std::int16_t TrackBiblioIndex = 0;
  float PosX = 0;
  float PosY = 0;
  std::int16_t Winkel = 0;  // whole degrees
  bool Tunnel = false;
  std::uint8_t AnzahlMpoints = 0;
  std::uint8_t Ebene = 0;   // not in records before version 1.1
  std::uint8_t Flex = 0;
  bool operator==(const PlanTrackRecord&) const = default;
};

struct PlanMPointRecord {
  bool Connect = false;
  std::int16_t GLIndex = 0;
  std::uint8_t GLPunkt = 0;
  bool operator==(const PlanMPointRecord&) const = default;
};

struct PlanLibraryEntry {
  std::int16_t Number = 0;  // index in the library list at saving time
  QString Name;             // BName, blanks kept
  bool operator==(const PlanLibraryEntry&) const = default;
};

enum class PlanReadStatus {
  Ok,
  Rejected,  // wrong signature, newer version or a header that is not whole
  Damaged    // a count the file cannot hold, the file ends early, a track lies at no number or
             // beyond kFarthestPosition (PlanBounds.h), or the extension container is damaged;
             // what was whole is kept
};

struct PlanFileContents {
  PlanReadStatus status = PlanReadStatus::Ok;
  float Version = kPlanVersion;
  std::int16_t BiblioMax = 0;
  std::int16_t TrackMax = -1;
  std::int16_t MpointMax = -1;
  QString Autor;
  bool HasPlanInfo = false;
  PlanInfoRecord Info;
  std::vector<PlanLibraryEntry> Libraries;
  std::vector<PlanTrackRecord> Tracks;
  std::vector<PlanMPointRecord> MPoints;
  bool HasGrundplatte = false;
  Grundplatte Platte;
  bool HasEndFlag = false;
  bool Vollstaendig = false;
  // The extension container's sections (PlanExtensions.h), in file order.
  std::vector<PlanSection> Sections;
};

// Reads a whole plan file. PlanInfo is read in every file of version 1.1 or later.
PlanFileContents readPlanBytes(const QByteArray& bytes);
// The file exactly as a save writes it (version 1.17, PlanInfo, end flag -1), followed by the
// extension container when there are sections.
QByteArray writePlanBytes(const PlanFileContents& contents);
// A track angle as the file stores it: the nearest whole degree, halves to the even neighbour.
std::int16_t roundedWinkel(float winkel);
