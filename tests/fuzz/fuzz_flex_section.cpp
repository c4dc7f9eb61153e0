// Feeds arbitrary bytes to the reader of a plan's flex pieces (extension section 2). What reads
// must write back byte for byte, and every piece must build its definition again as a length
// change would, with finite points.
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plan/FlexTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)flexSectionLibrary(bytes);
  const auto pieces = readFlexSection(bytes);
  if (!pieces) return 0;
  std::vector<const FlexDefinition*> refs;
  for (const FlexDefinition& d : *pieces) refs.push_back(&d);
  const QByteArray again = flexSectionBytes(refs);
  const auto back = readFlexSection(again);
  if (!back || back->size() != pieces->size()) std::abort();
  std::vector<const FlexDefinition*> backRefs;
  for (const FlexDefinition& d : *back) backRefs.push_back(&d);
  if (flexSectionBytes(backRefs) != again) std::abort();
  for (const FlexDefinition& d : *pieces) {
    const TrackDef def = flexPieceDefinition(d.piece.tmpl, d.piece.path);
    for (const DefMPoint& m : def.Mpoints)
      if (!std::isfinite(m.X) || !std::isfinite(m.Y) || !std::isfinite(m.Winkel)) std::abort();
  }
  return 0;
}
