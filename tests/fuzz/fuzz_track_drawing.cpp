// Draws the definitions of an arbitrary library file at an arbitrary angle, zoom and place into a
// small image: no crash, no undefined behaviour, and the measured box never has a negative size.
// Input: 4 bytes angle (a raw float), 4 bytes x, 4 bytes y (raw floats), 1 byte zoom and details,
// then the library file.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "libraries/LibraryFile.h"
#include "render/TrackDrawing.h"

namespace {

float rawFloat(const std::uint8_t* p) {
  float f;
  std::memcpy(&f, p, sizeof f);
  return f;
}

class Sink : public ThreeDSink {
 public:
  void addLine(float, float, float, float, ColorRef, float, bool) override {}
  void addArc(float, float, float, float, float, float, float, bool, ColorRef) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = 13;
  if (size < kHead) return 0;
  const float angle = rawFloat(data), x = rawFloat(data + 4), y = rawFloat(data + 8);
  const std::uint8_t mode = data[12];
  static const double kZooms[] = {1, 0.5, 0.1, 1.0 / 3, 2, 0.02, 1e-6, 8};
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data + kHead), qsizetype(size - kHead));
  const LibraryFileContents lib = readLibraryBytes(bytes);
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterTarget target(painter);
  DisplaySettings settings;
  settings.GraphicDetails = std::uint8_t(mode % 3);
  const double zoom = kZooms[(mode >> 2) % 8];
  const DrawContext ctx = DrawContext::from(settings, zoom, zoom);
  Sink sink;
  int drawn = 0;
  for (const TrackDef& def : lib.records) {
    if (++drawn > 16) break;
    DrawTrackDefArgs args;
    args.x = x;
    args.y = y;
    args.angle = angle;
    args.trackNumber = (mode & 0x20) ? 0 : drawn;
    args.useZoom = true;
    args.tunnel = (mode & 0x40) != 0;
    args.DreiD = (mode & 0x80) != 0;
    if (settings.GraphicDetails == 2) {
      DrawTrackDefArgs bed = args;
      bed.Bett = true;
      DrawTrackDef(def, target, bed, ctx, &sink);
    }
    DrawTrackDef(def, target, args, ctx, &sink);
    if (const auto box = hitBox(def, x, y, angle); box && (box->width() < 0 || box->height() < 0)) std::abort();
    (void)arcAngles(def.Bogen.empty() ? GleisBogen{} : def.Bogen.front(), angle, def.Winkel);
  }
  return 0;
}
