/*
 * Converts between the plan file's byte layout and PlanFileContents. readPlanBytes reads in fixed
 * order: signature and version, header, plan info for version 1.1 and later, library list, track
 * records, connection entries, baseboard, end flag and extension container. It rejects only an
 * unusable header; otherwise it keeps every whole record and sets the status to Damaged.
 * writePlanBytes writes the same order, always at kPlanVersion with plan info, and adds the
 * extension container computed over the bytes already written. dropDamagedHeights checks the
 * heights section against the tracks that were read.
 */
#include "plan/PlanFile.h"

#include <cmath>

#include "libraries/ByteIO.h"
#include "plan/PlanBounds.h"
#include "plan/TrackHeights.h"

namespace {
QByteArray signatureBytes() {
  QByteArray s(kPlanSignature);
  // Pads the signature with blanks to its fixed 80-byte field, which is what the reader compares
  // against.
  s.append(QByteArray(kPlanSignatureWidth - s.size(), ' '));
  return s;
}

// A heights section that does not fit the file's tracks is taken out and the file marked damaged.
void dropDamagedHeights(PlanFileContents& c) {
  const PlanSection* s = findPlanSection(c.Sections, PlanSectionType::Heights);
  if (!s) return;
  std::vector<int> lastPoints;
  for (const PlanTrackRecord& r : c.Tracks) lastPoints.push_back(r.AnzahlMpoints);
  // Each track's AnzahlMpoints is passed to readHeightsSection; a section that fails the check is
  // removed by storing empty data.
  if (readHeightsSection(s->data, lastPoints)) return;
  setPlanSection(c.Sections, PlanSectionType::Heights, {});
  c.status = PlanReadStatus::Damaged;
}
}  // namespace


std::int16_t roundedWinkel(float winkel) {
  // NaN and infinities give 0.
  if (!std::isfinite(winkel)) return 0;
  // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4; the clamps below then turn
  // 40000.0 into 32767.
  const double r = std::nearbyint(double(winkel));  // the default mode rounds halves to even
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return std::int16_t(r);
}

PlanFileContents readPlanBytes(const QByteArray& bytes) {
  PlanFileContents c;
  ByteReader in(bytes);
  if (!in.canRead(kPlanHeaderSize) || bytes.left(kPlanSignatureWidth) != signatureBytes()) {
    c.status = PlanReadStatus::Rejected;
    return c;
  }
  in.raw(kPlanSignatureWidth);
  c.Version = in.f32();
  // NaN is no version this program knows either.
  if (!(c.Version <= kPlanVersion)) {
    c.status = PlanReadStatus::Rejected;
    return c;
  }
  c.BiblioMax = in.i16();
  c.TrackMax = in.i16();
  in.i16();
  c.Autor = in.text(kAutorWidth);
  c.MpointMax = in.i16();
  in.raw(10);

  // Version 1.1 and later files carry plan info and 33-byte track records; older records are 27
  // bytes, with one i32 where Ebene and Flex would be.
  const bool newRecords = c.Version >= kPlanInfoVersion;
  // Returns the partly filled contents, so each early exit keeps what was read.
  auto damaged = [&c]() -> PlanFileContents& {
    c.status = PlanReadStatus::Damaged;
    return c;
  };
  if (newRecords) {
    if (!in.canRead(kPlanInfoSize)) return damaged();
    c.HasPlanInfo = true;
    in.i16();
    in.i16();
    c.Info.ViewWidth = in.i16();
    c.Info.ViewHeight = in.i16();
    c.Info.ExtentX = in.f32();
    c.Info.ExtentY = in.f32();
    in.raw(22);
  }
  // A count of -1 means the list is empty.
  if (c.TrackMax < -1 || c.MpointMax < -1) return damaged();
  if (c.TrackMax >= 0) {
    if (c.BiblioMax < -1) return damaged();
    const qsizetype libs = qsizetype(c.BiblioMax) + 1;
    // The library count is checked against the remaining bytes before the vector is sized.
    if (!in.canRead(libs * (2 + kPlanBNameWidth))) return damaged();
    c.Libraries.resize(std::size_t(libs));
    for (auto& l : c.Libraries) l.Number = in.i16();
    for (auto& l : c.Libraries) l.Name = in.text(kPlanBNameWidth);

    const int recordSize = newRecords ? kPlanTrackSize : kPlanTrackSizeOld;
    const qsizetype tracks = qsizetype(c.TrackMax) + 1;
    // Only whole records are taken; the file's end stops the reading.
    const qsizetype whole = std::min(tracks, in.remaining() / recordSize);
    c.Tracks.resize(std::size_t(whole));
    for (auto& t : c.Tracks) {
      t.BiblioIndex = in.i16();
      t.TrackBiblioIndex = in.i16();
      t.PosX = in.f32();
      t.PosY = in.f32();
      in.i16();
      t.Winkel = in.i16();
      in.i32();
      t.Tunnel = in.flag16();
      t.AnzahlMpoints = in.u8();
      if (newRecords) {
        in.i32();
        t.Ebene = in.u8();
        in.i32();
        t.Flex = in.u8();
      } else {
        in.i32();
      }
      // The record stays (its points follow in file order); loading leaves the track out.
      if (!isSanePosition(t.PosX, t.PosY)) c.status = PlanReadStatus::Damaged;
    }
    // A cut-off track list ends reading here, so connection entries and baseboard stay empty.
    if (whole < tracks) return damaged();
  }
  if (c.MpointMax >= 0) {
    const qsizetype entries = qsizetype(c.MpointMax) + 1;
    const qsizetype whole = std::min(entries, in.remaining() / kPlanMPointSize);
    c.MPoints.resize(std::size_t(whole));
    for (auto& m : c.MPoints) {
      m.Connect = in.u8() != 0;
      m.GLIndex = in.i16();
      m.GLPunkt = in.u8();
    }
    if (whole < entries) return damaged();
  }
  if (!in.canRead(kGrundplatteSize)) return damaged();
  c.HasGrundplatte = true;
  c.Platte.Typ = in.u8();
  c.Platte.a = in.f32();
  c.Platte.b = in.f32();
  c.Platte.c = in.f32();
  c.Platte.d = in.f32();
  c.Platte.e = in.f32();
  c.Platte.f = in.f32();
  // The end flag is optional: without it no container is looked for and the status is not changed.
  if (in.canRead(2)) {
    c.HasEndFlag = true;
    c.Vollstaendig = in.flag16();
    // The container starts directly after the end flag, so the reader's position is the end of the
    // standard part.
    PlanExtensionRead extensions = readPlanExtensions(bytes, in.position());
    c.Sections = std::move(extensions.sections);
    if (extensions.damaged) c.status = PlanReadStatus::Damaged;
    dropDamagedHeights(c);
  }
  return c;
}

QByteArray writePlanBytes(const PlanFileContents& c) {
  ByteWriter out;
  out.raw(signatureBytes());
  // Always writes the newest version, whatever c.Version holds, and writes the plan info block to
  // match it.
  out.f32(kPlanVersion);
  out.i16(c.BiblioMax);
  out.i16(c.TrackMax);
  out.i16(0);
  out.text(c.Autor, kAutorWidth);
  out.i16(c.MpointMax);
  // Ten zero bytes fill the header bytes the reader skips.
  for (int i = 0; i < 5; ++i) out.i16(0);

  out.i16(0);
  out.i16(0);
  out.i16(c.Info.ViewWidth);
  out.i16(c.Info.ViewHeight);
  out.f32(c.Info.ExtentX);
  out.f32(c.Info.ExtentY);
  out.raw(QByteArray(22, '\0'));

  // Libraries are written only when there are tracks, in line with the reader's TrackMax check.
  if (!c.Tracks.empty()) {
    for (const auto& l : c.Libraries) out.i16(l.Number);
    for (const auto& l : c.Libraries) out.text(l.Name, kPlanBNameWidth);
  }
  for (const auto& t : c.Tracks) {
    out.i16(t.BiblioIndex);
    out.i16(t.TrackBiblioIndex);
    out.f32(t.PosX);
    out.f32(t.PosY);
    out.i16(0);
    out.i16(t.Winkel);
    out.i32(0);
    out.flag16(t.Tunnel);
    out.u8(t.AnzahlMpoints);
    out.i32(0);
    out.u8(t.Ebene);
    out.i32(-1);
    out.u8(0);  // Flex is always written as 0
  }
  for (const auto& m : c.MPoints) {
    out.u8(m.Connect ? 255 : 0);
    out.i16(m.GLIndex);
    out.u8(m.GLPunkt);
  }
  out.u8(c.Platte.Typ);
  out.f32(c.Platte.a);
  out.f32(c.Platte.b);
  out.f32(c.Platte.c);
  out.f32(c.Platte.d);
  out.f32(c.Platte.e);
  out.f32(c.Platte.f);
  out.flag16(true);
  // The bytes written so far, through the end flag, are the standard part; the reader computes its
  // CRC over the same range.
  out.raw(planExtensionBytes(out.bytes(), c.Sections));
  return out.bytes();
}
