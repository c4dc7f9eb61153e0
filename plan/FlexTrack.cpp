/*
 * Keeps flex track centre lines as chains of parts, each a straight or a circular arc, and turns
 * them into track definitions and a stored section. FlexPart finds the points and headings along
 * one part. FlexPath lays parts end to end, measures them, moves them between plan and definition
 * frames and trims or extends them. buildFlexPiece puts the track at the path's start, turned by a
 * whole degree, and builds the definition from the path as seen from there. flexSectionBytes
 * writes a version, a library image and then one template-and-path block per record in record
 * order; readFlexSection reads that same order back and rejects any out-of-range value or leftover
 * byte.
 */
#include "plan/FlexTrack.h"

#include <cmath>

#include "libraries/ByteIO.h"
#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"
#include "plan/PlanBounds.h"
#include "plan/PlanFile.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
// Below this a curvature is a straight (a radius beyond 10 km).
constexpr double kStraightCurvature = 1e-7;

// Compares the magnitude, so a slight bend either way counts as a straight in every function here.
bool isStraight(double curvature) { return std::fabs(curvature) < kStraightCurvature; }
}  // namespace

// A straight moves s along (cos h, -sin h), with y negated because screen y grows downwards. An
// arc uses the closed form of the turned heading h2. Example: heading 0, curvature 0.01, s =
// 157.08 (a quarter circle of radius 100) gives h2 = π/2, so x grows by (1 - 0) / 0.01 = 100 and y
// by (0 - 1) / 0.01 = -100: up and to the right on screen.
QPointF FlexPart::pointAt(double s) const {
  const double h = heading * kRadPerDeg;
  if (isStraight(curvature)) return start + QPointF(s * std::cos(h), -s * std::sin(h));
  const double h2 = h + curvature * s;
  // Screen y grows downwards: the turn runs counter-clockwise as seen there.
  return start + QPointF((std::sin(h2) - std::sin(h)) / curvature, (std::cos(h2) - std::cos(h)) / curvature);
}

// Curvature times s is the turn in radians, and dividing by kRadPerDeg gives degrees. The quarter
// circle above gives 1.5708 / 0.01745 = 90 degrees added to the start heading.
double FlexPart::headingAt(double s) const {
  return isStraight(curvature) ? heading : heading + curvature * s / kRadPerDeg;
}

// A straight gives a segment from start to end. An arc gives its centre, its radius, its sweep in
// degrees and the angle where it starts.
CentrePiece FlexPart::piece() const {
  CentrePiece p;
  if (isStraight(curvature)) {
    p.a = start;
    p.b = end();
    return p;
  }
  const double h = heading * kRadPerDeg;
  p.arc = true;
  p.r = 1.0 / std::fabs(curvature);
  // The centre lies to the left of the heading for a counter-clockwise turn, else to the right.
  const QPointF left(-std::sin(h), -std::cos(h));
  // A negative curvature flips the offset, which puts the centre to the right.
  p.c = start + left * (curvature > 0 ? p.r : -p.r);
  // The sweep is never negative: the direction is carried by `backwards` instead.
  p.sweep = std::fabs(curvature) * length / kRadPerDeg;
  // Arcs are measured counter-clockwise: from the start of a left turn, from the end of a right one.
  p.start = norm360(curvature > 0 ? heading - 90.0 : endHeading() + 90.0);
  p.backwards = curvature < 0;
  return p;
}

// Each part starts at the exact end point and end heading of the one before, so a chained path has
// no gaps. Skipped entries do not move the start.
FlexPath FlexPath::chain(QPointF start, double heading, const std::vector<std::pair<double, double>>& lengthCurvature) {
  FlexPath path;
  for (const auto& [length, curvature] : lengthCurvature) {
    // Also drops NaN lengths, because a comparison with NaN is false.
    if (!(length > 0)) continue;
    FlexPart part{start, heading, length, curvature};
    start = part.end();
    heading = part.endHeading();
    path.parts.push_back(part);
  }
  return path;
}

double FlexPath::length() const {
  double l = 0;
  for (const FlexPart& p : parts) l += p.length;
  return l;
}

// The largest curvature magnitude gives the smallest radius. Straights are left out, so a path of
// straights alone returns 0 rather than infinity.
double FlexPath::smallestRadius() const {
  double k = 0;
  for (const FlexPart& p : parts)
    if (!isStraight(p.curvature)) k = std::max(k, std::fabs(p.curvature));
  return k > 0 ? 1.0 / k : 0;
}

std::vector<CentrePiece> FlexPath::pieces() const {
  std::vector<CentrePiece> out;
  for (const FlexPart& p : parts) out.push_back(p.piece());
  return out;
}

FlexPath FlexPath::inFrame(QPointF origin, double winkel) const {
  FlexPath out = *this;
  for (FlexPart& p : out.parts) {
    p.start = pointInFrame(p.start, origin, winkel);
    p.heading -= winkel;
  }
  return out;
}

// Turns each start by winkel in the screen convention, then moves it by origin. Example: winkel 90
// and a start of (10, 0) give (0, -10) plus origin, so a point ahead on +x ends up above, which is
// counter-clockwise as headings are.
FlexPath FlexPath::placed(QPointF origin, double winkel) const {
  FlexPath out = *this;
  const double a = winkel * kRadPerDeg, c = std::cos(a), s = std::sin(a);
  for (FlexPart& p : out.parts) {
    const QPointF q = p.start;
    p.start = QPointF(q.x() * c + q.y() * s, -q.x() * s + q.y() * c) + origin;
    p.heading += winkel;
  }
  return out;
}

// Copies whole parts while length remains and cuts the last one copied. Example: parts of 100 and
// 50 with wanted 120 give 100 and 20. With wanted 200 they give 100 and 100, because the 50 left
// over lengthens the last part. A wanted length of 0 or less gives an empty path.
FlexPath FlexPath::withLength(double wanted) const {
  FlexPath out;
  double left = wanted;
  for (const FlexPart& p : parts) {
    if (left <= 0) break;
    FlexPart q = p;
    q.length = std::min(p.length, left);
    left -= q.length;
    out.parts.push_back(q);
  }
  // The curvature stays as it is, so the added length follows the same radius.
  if (left > 0 && !out.parts.empty()) out.parts.back().length += left;
  return out;
}

FlexTemplate FlexTemplate::of(const QString& library, int number, const TrackDef& def) {
  FlexTemplate t;
  // Trimmed as readFlexSection trims the stored name, so a template compares equal after a round
  // trip.
  t.library = library.trimmed();
  t.number = number;
  t.stockLengthCm = def.Laenge;
  t.spur = def.Spur;
  t.bemerkung = def.Bemerkung;
  t.bestNr = def.BestNr;
  t.look = lookOfDefinition(def);
  return t;
}

FlexTemplate FlexTemplate::standard(int spur, const QString& bemerkung) {
  FlexTemplate t;
  t.spur = spur;
  t.bemerkung = bemerkung;
  t.look = standardLook(spur);
  return t;
}

TrackDef flexPieceDefinition(const FlexTemplate& tmpl, const FlexPath& local) {
  // Point 0 faces back out of the start (heading plus 180) and point 1 faces along the end
  // heading, so both ends face away from the track.
  const std::vector<CentreEnd> ends{{local.start(), local.startHeading() + 180.0}, {local.end(), local.endHeading()}};
  TrackDef d = definitionFromPieces(local.pieces(), ends, TypFlexible, tmpl.spur, {0.0, 0.0}, tmpl.look, true);
  d.Bemerkung = tmpl.bemerkung;
  d.BestNr = tmpl.bestNr;
  return d;
}

PlacedFlexPiece buildFlexPiece(const FlexTemplate& tmpl, const FlexPath& path) {
  PlacedFlexPiece placed;
  // The track lies at the start as a float holds it, turned by the nearest whole degree.
  placed.PosX = float(path.start().x());
  placed.PosY = float(path.start().y());
  placed.Winkel = roundedWinkel(float(norm360(path.startHeading())));
  // The frame uses the float position and the rounded angle as the plan will store them, not the
  // exact start. Any leftover fraction therefore lives in the local path, and the ends land on the
  // path exactly after a reload.
  const FlexPath local = path.inFrame(QPointF(placed.PosX, placed.PosY), placed.Winkel);
  placed.definition.def = flexPieceDefinition(tmpl, local);
  placed.definition.piece = FlexPiece{tmpl, local};
  return placed;
}

namespace {
constexpr std::uint16_t kFlexSectionVersion = 1;
// A centre line longer than this many parts is damage, not a piece.
constexpr int kMostParts = 4096;
// The widest rail, sleeper or sleeper pitch a template may have (plan units; 2,5 m).
constexpr double kMostLook = 1000;
}  // namespace

// An empty list gives no bytes at all. Otherwise the layout is: u16 version, i32 library size, the
// library image, then per definition its template fields and its parts, five f64 values each. The
// reader pairs the nth library record with the nth block, so both loops must keep the same order.
QByteArray flexSectionBytes(const std::vector<const FlexDefinition*>& definitions) {
  if (definitions.empty()) return {};
  std::vector<TrackDef> records;
  for (const FlexDefinition* d : definitions) records.push_back(d->def);
  const QByteArray library = writeLibraryBytes(LibraryHeader::forNewLibrary(kFlexLibraryName, int(records.size())), records);
  ByteWriter out;
  out.u16(kFlexSectionVersion);
  out.i32(std::int32_t(library.size()));
  out.raw(library);
  for (const FlexDefinition* d : definitions) {
    const FlexPiece& p = d->piece;
    out.text(p.tmpl.library, LibraryHeader::kBNameWidth);
    out.i16(std::int16_t(p.tmpl.number));
    out.f32(p.tmpl.stockLengthCm);
    out.f64(p.tmpl.look.railHalf);
    out.f64(p.tmpl.look.sleeperHalf);
    out.f64(p.tmpl.look.pitch);
    out.u8(p.tmpl.look.endSleepers ? 1 : 0);
    out.u8(p.tmpl.look.bed ? 1 : 0);
    // Stored as 16 bits, which is why the reader accepts at most kMostParts.
    out.u16(std::uint16_t(p.path.parts.size()));
    for (const FlexPart& part : p.path.parts) {
      out.f64(part.start.x());
      out.f64(part.start.y());
      out.f64(part.heading);
      out.f64(part.length);
      out.f64(part.curvature);
    }
  }
  return out.bytes();
}

QByteArray flexSectionLibrary(const QByteArray& data) {
  ByteReader in(data);
  // The version and size fields must be present and whole; otherwise there is no library image.
  if (in.u16() != kFlexSectionVersion) return {};
  const std::int32_t size = in.i32();
  if (!in.ok() || size < 0 || !in.canRead(size)) return {};
  return in.raw(size);
}

std::optional<std::vector<FlexDefinition>> readFlexSection(const QByteArray& data) {
  const QByteArray library = flexSectionLibrary(data);
  const LibraryFileContents lib = readLibraryBytes(library);
  // A section is written only for pieces: one without any is damage (and would not write back).
  if (library.isEmpty() || lib.status != LibraryReadStatus::Ok || lib.records.empty()) return std::nullopt;
  // Skips the 2-byte version, the 4-byte size and the library image, so reading starts at the
  // first template block.
  ByteReader in(data);
  in.raw(2 + 4 + library.size());
  std::vector<FlexDefinition> out;
  for (const TrackDef& def : lib.records) {
    // Only two-ended tracks of a known gauge are pieces.
    if (def.isBitmapObject() || def.AnzahlMpoints != 1 || def.Spur >= kSpurCount) return std::nullopt;
    FlexDefinition d;
    d.def = def;
    FlexPiece& p = d.piece;
    p.tmpl.library = in.text(LibraryHeader::kBNameWidth).trimmed();
    p.tmpl.number = in.i16();
    p.tmpl.stockLengthCm = in.f32();
    p.tmpl.spur = def.Spur;
    p.tmpl.bemerkung = def.Bemerkung;
    p.tmpl.bestNr = def.BestNr;
    p.tmpl.look.railHalf = in.f64();
    p.tmpl.look.sleeperHalf = in.f64();
    p.tmpl.look.pitch = in.f64();
    p.tmpl.look.endSleepers = in.u8() != 0;
    p.tmpl.look.bed = in.u8() != 0;
    const int parts = in.u16();
    // Checked before the parts loop, so a damaged count cannot drive thousands of reads.
    if (!in.ok() || parts > kMostParts) return std::nullopt;
    for (int k = 0; k < parts; ++k) {
      FlexPart part;
      const double x = in.f64(), y = in.f64();
      part.start = QPointF(x, y);
      part.heading = in.f64();
      part.length = in.f64();
      part.curvature = in.f64();
      // Within the plan's reach, and bent no tighter than a radius of one plan unit.
      if (!isSaneCoordinate(x) || !isSaneCoordinate(y) || !std::isfinite(part.heading) ||
          !(part.length >= 0 && part.length <= 2 * kFarthestPosition) || !(std::fabs(part.curvature) <= 1))
        return std::nullopt;
      p.path.parts.push_back(part);
    }
    // Stock length and look values are checked after the block is read, and the whole file is
    // rejected on any failure.
    auto within = [](double v, double most) { return v >= 0 && v <= most; };  // false for NaN too
    if (!in.ok() || !within(p.tmpl.stockLengthCm, kFarthestPosition) || !within(p.tmpl.look.railHalf, kMostLook) ||
        !within(p.tmpl.look.sleeperHalf, kMostLook) || !within(p.tmpl.look.pitch, kMostLook))
      return std::nullopt;
    out.push_back(std::move(d));
  }
  // Bytes left over mean the blocks do not match the records, so the section is rejected.
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  return out;
}
