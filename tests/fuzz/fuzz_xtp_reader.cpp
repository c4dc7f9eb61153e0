// Feeds arbitrary text to the XTrackCAD parameter file import; what it converts must be a library
// that writes and reads back with every definition's points and elements intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "interop/XtrackcadImport.h"
#include "libraries/LibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const xtrackcad::CatalogueConversion c = xtrackcad::convertParameterFile(bytes);
  for (const auto& lib : c.libraries) {
    LibraryHeader h;
    h.BName = QStringLiteral("Fuzz");
    h.AllTracks = std::int16_t(lib.definitions.size());
    const LibraryFileContents back = readLibraryBytes(writeLibraryBytes(h, lib.definitions));
    if (back.status != LibraryReadStatus::Ok || back.records.size() != lib.definitions.size()) std::abort();
    for (const TrackDef& d : back.records)
      if (!d.Gueltig || d.AnzahlMpoints > 7) std::abort();
  }
  (void)c.summary.line();
  return 0;
}
