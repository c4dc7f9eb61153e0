// Feeds arbitrary bytes to the library reader; what it accepts must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "libraries/LibraryFile.h"
#include "libraries/LibraryJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const LibraryFileContents first = readLibraryBytes(bytes);
  if (first.status != LibraryReadStatus::Ok) return 0;
  (void)libraryToJson(first);
  const QByteArray again = writeLibraryBytes(first.header, first.records);
  const LibraryFileContents second = readLibraryBytes(again);
  if (second.status != LibraryReadStatus::Ok || second.records.size() != first.records.size()) std::abort();
  // Writing is a fixed point after one read (flags and texts are normalised on the first write).
  if (writeLibraryBytes(second.header, second.records) != again) std::abort();
  return 0;
}
