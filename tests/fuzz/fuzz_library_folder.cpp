// A library folder of arbitrary files, loaded as a program start loads it. The input is cut into
// up to four files at each "\n==\n"; whatever they claim, loading must stay inside the definition
// table, every loaded library's slice must lie in it, and the slices must not overlap.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/UserDialogs.h"
#include "libraries/LibrarySet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  if (!dir.isValid()) std::abort();
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QDir folder(dir.path());
  for (const QString& old : folder.entryList(QDir::Files)) folder.remove(old);
  qsizetype start = 0;
  for (int k = 0; k < 4 && start <= bytes.size(); ++k) {
    qsizetype end = bytes.indexOf("\n==\n", start);
    if (end < 0 || k == 3) end = bytes.size();
    QFile file(folder.filePath(QStringLiteral("%1.bbl").arg(char('a' + k))));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(bytes.mid(start, end - start));
    file.close();
    start = end + 4;
  }

  SilentDialogs dialogs;
  LibrarySet set(dialogs);
  set.BiblioPath = dir.path() + QLatin1Char('/');
  set.LoadAllBiblios();

  int nextFree = 1;
  for (int k = int(set.Biblios.size()) - 1; k >= 0; --k) {
    const GleisBibliothek& lib = set.Biblios[std::size_t(k)];
    if (lib.Status == GleisBibliothek::kNichtGeladen) continue;
    if (lib.StartIndex != nextFree || lib.AllTracks < 0) std::abort();
    nextFree += lib.AllTracks;
    if (lib.AllTracks > 0 && lib.StartIndex + lib.AllTracks - 1 > kMaxTrackDefs) std::abort();
    if (lib.Status == GleisBibliothek::kGeladen && set.TrackDefs.size() < std::size_t(nextFree - 1)) std::abort();
  }
  return 0;
}
