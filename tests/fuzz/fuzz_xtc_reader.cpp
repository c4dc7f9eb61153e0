// Feeds arbitrary text to the XTrackCAD layout import; a converted plan must read back whole, refer
// only to its own definitions and keep its joints symmetric.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "interop/XtrackcadImport.h"
#include "plan/PlanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  xtrackcad::LayoutConversion c = xtrackcad::convertLayout(bytes);
  if (!c.error.isEmpty()) return 0;
  c.plan.Libraries[0].Name = QStringLiteral("Fuzz");
  const PlanFileContents back = readPlanBytes(writePlanBytes(c.plan));
  if (back.status != PlanReadStatus::Ok || back.Tracks.size() != c.plan.Tracks.size()) std::abort();
  std::vector<int> first;
  int next = 0;
  for (const auto& t : back.Tracks) {
    if (t.TrackBiblioIndex < 1 || std::size_t(t.TrackBiblioIndex) > c.definitions.size()) std::abort();
    if (c.definitions[std::size_t(t.TrackBiblioIndex - 1)].AnzahlMpoints != t.AnzahlMpoints) std::abort();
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
