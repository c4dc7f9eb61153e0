// Feeds arbitrary text to the XTrackCAD layout import; a converted plan must read back whole with
// its flex pieces, refer only to its own definitions and keep its joints symmetric.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "interop/XtrackcadImport.h"
#include "plan/PlanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  xtrackcad::LayoutConversion c = xtrackcad::convertLayout(bytes);
  if (!c.error.isEmpty()) return 0;
  for (PlanLibraryEntry& e : c.plan.Libraries)
    if (e.Number == xtrackcad::kLayoutLibraryNumber) e.Name = QStringLiteral("Fuzz");
  const PlanFileContents back = readPlanBytes(writePlanBytes(c.plan));
  if (back.status != PlanReadStatus::Ok || back.Tracks.size() != c.plan.Tracks.size()) std::abort();
  // The flex pieces come back whole from the plan file's extension section.
  const PlanSection* flex = findPlanSection(back.Sections, PlanSectionType::FlexDefinitions);
  if (c.flexDefinitions.empty() != !flex) std::abort();
  if (flex) {
    const auto pieces = readFlexSection(flex->data);
    if (!pieces || pieces->size() != c.flexDefinitions.size()) std::abort();
  }
  std::vector<int> first;
  int next = 0;
  for (const auto& t : back.Tracks) {
    const TrackDef* d = c.definitionOf(t);
    if (!d || d->AnzahlMpoints != t.AnzahlMpoints) std::abort();
    first.push_back(next);
    next += t.AnzahlMpoints + 1;
  }
  for (std::size_t t = 0; t < back.Tracks.size(); ++t)
    for (int i = 0; i <= back.Tracks[t].AnzahlMpoints; ++i) {
      const PlanMPointRecord& m = back.MPoints[std::size_t(first[t] + i)];
      if (!m.Connect) continue;
      if (m.GLIndex < 0 || std::size_t(m.GLIndex) >= back.Tracks.size() || m.GLPunkt > back.Tracks[std::size_t(m.GLIndex)].AnzahlMpoints) std::abort();
      const PlanMPointRecord& o = back.MPoints[std::size_t(first[std::size_t(m.GLIndex)] + m.GLPunkt)];
      if (!o.Connect || o.GLIndex != int(t) || o.GLPunkt != i) std::abort();
    }
  return 0;
}
