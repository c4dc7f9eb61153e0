#pragma once
// What the version-1.17 plan layout cannot hold travels in one container after the end flag:
//   signature "Ferolin Erweiterung" (19 bytes), version (u16), length of the sections (u32),
//   CRC-32 of the standard part before the container (u32),
//   then sections, each: type (u16), length (u32), data, CRC-32 of the data (u32).
// A reader of the standard layout stops at the end flag and never sees it. A container whose
// CRC of the standard part does not match belongs to an older save that an older program wrote
// over without shortening the file: it is ignored. Unknown section types are kept as they are,
// so a save by this program hands them on. A plan without sections is written without a
// container, byte for byte as before.

#include <QByteArray>
#include <cstdint>
#include <vector>

enum class PlanSectionType : std::uint16_t {
  Heights = 1,          // heights of connection points
  FlexDefinitions = 2,  // the plan's own flex-track definitions
  PlanSize = 3,         // a plan size larger than its tracks need
};

struct PlanSection {
  std::uint16_t type = 0;
  QByteArray data;
  bool operator==(const PlanSection&) const = default;
};

inline constexpr char kPlanExtensionSignature[] = "Ferolin Erweiterung";
inline constexpr int kPlanExtensionSignatureSize = 19;
inline constexpr std::uint16_t kPlanExtensionVersion = 1;
inline constexpr int kPlanExtensionHeaderSize = kPlanExtensionSignatureSize + 2 + 4 + 4;
inline constexpr int kPlanSectionOverhead = 2 + 4 + 4;
// More than any plan needs (its flex definitions included); a larger container is damage.
inline constexpr qint64 kLargestPlanExtension = 64LL * 1024 * 1024;

struct PlanExtensionRead {
  std::vector<PlanSection> sections;  // whole sections whose CRC matched, in file order
  bool present = false;               // a container of this plan was found
  bool stale = false;                 // a container was found but belongs to an older standard part
  bool damaged = false;               // the container or a section did not read whole or correctly
};

// The container for `sections` after `standardPart`; empty when there are no sections.
QByteArray planExtensionBytes(const QByteArray& standardPart, const std::vector<PlanSection>& sections);

// Reads the container that may follow the standard part (bytes [0, standardEnd) of `file`).
// Bytes after the end flag that do not start with the signature are an old file's tail: nothing.
PlanExtensionRead readPlanExtensions(const QByteArray& file, qsizetype standardEnd);

// CRC-32 (ISO-HDLC, as zlib computes it).
std::uint32_t planCrc32(const QByteArray& bytes);

// The first section of `type`, or nullptr.
const PlanSection* findPlanSection(const std::vector<PlanSection>& sections, PlanSectionType type);
// Replaces the sections of `type` by one holding `data`; removes them when `data` is empty.
// Sections stay sorted by type, as the writer writes them.
void setPlanSection(std::vector<PlanSection>& sections, PlanSectionType type, const QByteArray& data);
