/*
 * Builds and parses the extension container that follows a plan's end flag. planExtensionBytes
 * frames each section with type, length and CRC, sorted by type, behind a header whose CRC covers
 * the standard part before it. readPlanExtensions recomputes that CRC over the bytes before the
 * container to tell a current container from a stale one, then takes sections one at a time and
 * reports problems as flags on its result rather than failing. findPlanSection and setPlanSection
 * work on the in-memory list, and setPlanSection keeps it in the type order the writer uses.
 */
#include "plan/PlanExtensions.h"

#include <zlib.h>

#include <algorithm>

#include "libraries/ByteIO.h"

std::uint32_t planCrc32(const QByteArray& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: feed large buffers in pieces.
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // Each zlib call takes at most 1 GiB so the length fits uInt; a 2.5 GiB buffer goes in as 1, 1
    // and 0.5 GiB, and chaining the running crc gives the same result as one call over the whole
    // buffer.
    const uInt n = uInt(std::min<qsizetype>(left, 1 << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(p), n);
    p += n;
    left -= n;
  }
  return std::uint32_t(crc);
}

QByteArray planExtensionBytes(const QByteArray& standardPart, const std::vector<PlanSection>& sections) {
  if (sections.empty()) return {};
  ByteWriter body;
  std::vector<const PlanSection*> ordered;
  for (const PlanSection& s : sections) ordered.push_back(&s);
  // Stable sorting keeps sections of equal type in their list order, so the same list always
  // produces the same bytes.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PlanSection* a, const PlanSection* b) { return a->type < b->type; });
  for (const PlanSection* s : ordered) {
    body.u16(s->type);
    body.i32(std::int32_t(s->data.size()));
    body.raw(s->data);
    body.i32(std::int32_t(planCrc32(s->data)));
  }
  ByteWriter out;
  out.raw(QByteArray(kPlanExtensionSignature, kPlanExtensionSignatureSize));
  out.u16(kPlanExtensionVersion);
  out.i32(std::int32_t(body.bytes().size()));
  // Binds the container to exactly these standard bytes; if only the standard part is rewritten
  // later, this CRC no longer matches and the reader reports the container as stale.
  out.i32(std::int32_t(planCrc32(standardPart)));
  out.raw(body.bytes());
  return out.bytes();
}

PlanExtensionRead readPlanExtensions(const QByteArray& file, qsizetype standardEnd) {
  PlanExtensionRead r;
  // An impossible start offset yields an empty result: neither present nor damaged.
  if (standardEnd < 0 || standardEnd > file.size()) return r;
  const QByteArray signature(kPlanExtensionSignature, kPlanExtensionSignatureSize);
  if (file.size() - standardEnd < signature.size() ||
      QByteArrayView(file).sliced(standardEnd, signature.size()) != signature)
    return r;
  ByteReader in(file.constData() + standardEnd, file.size() - standardEnd);
  in.raw(kPlanExtensionSignatureSize);
  // The signature is there but the rest of the header is cut off, which counts as damage, not
  // absence.
  if (!in.canRead(kPlanExtensionHeaderSize - kPlanExtensionSignatureSize)) {
    r.damaged = true;
    return r;
  }
  in.u16();  // version: later versions add section types, never change the frame
  const std::uint32_t length = std::uint32_t(in.i32());
  const std::uint32_t standardCrc = std::uint32_t(in.i32());
  // A stale container returns with no sections and is not flagged damaged.
  if (standardCrc != planCrc32(file.left(standardEnd))) {
    r.stale = true;
    return r;
  }
  r.present = true;
  // A length that is too large or runs past the file is damage, but the sections that do fit are
  // still read.
  if (qint64(length) > kLargestPlanExtension || !in.canRead(qsizetype(length))) r.damaged = true;
  // Whole sections are taken up to the container's end or the file's, whichever comes first.
  ByteReader body(file.constData() + standardEnd + kPlanExtensionHeaderSize,
                  std::min<qsizetype>(qsizetype(std::min<qint64>(length, kLargestPlanExtension)), in.remaining()));
  while (body.remaining() > 0) {
    if (!body.canRead(kPlanSectionOverhead)) {
      r.damaged = true;
      break;
    }
    PlanSection s;
    s.type = body.u16();
    const std::uint32_t size = std::uint32_t(body.i32());
    // The section's data plus its trailing 4-byte CRC must both fit.
    if (!body.canRead(qsizetype(size) + 4)) {
      r.damaged = true;
      break;
    }
    s.data = body.raw(qsizetype(size));
    const std::uint32_t crc = std::uint32_t(body.i32());
    // A section whose data changed is left out; the others still count.
    if (crc != planCrc32(s.data)) {
      r.damaged = true;
      // The reader has already moved past this section, so the next one is read from the right
      // offset.
      continue;
    }
    r.sections.push_back(std::move(s));
  }
  return r;
}

const PlanSection* findPlanSection(const std::vector<PlanSection>& sections, PlanSectionType type) {
  for (const PlanSection& s : sections)
    if (s.type == std::uint16_t(type)) return &s;
  return nullptr;
}

void setPlanSection(std::vector<PlanSection>& sections, PlanSectionType type, const QByteArray& data) {
  std::erase_if(sections, [type](const PlanSection& s) { return s.type == std::uint16_t(type); });
  if (data.isEmpty()) return;
  // Inserts before the first larger type: with types {1, 3}, setting type 2 gives {1, 2, 3}.
  const auto at = std::find_if(sections.begin(), sections.end(),
                               [type](const PlanSection& s) { return s.type > std::uint16_t(type); });
  sections.insert(at, PlanSection{std::uint16_t(type), data});
}
