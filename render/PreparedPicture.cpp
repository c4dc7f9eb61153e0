#include "render/PreparedPicture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Memory for `bytes` of picture, released with std::free. Large pictures are asked for in huge
// pages where the system gives them on request: their first writing then takes a few page faults
// instead of thousands.
uchar* allocatePixels(std::size_t bytes) {
#ifdef __linux__
  if (bytes >= 4 * kHugePage) {
    void* data = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
    if (data) madvise(data, bytes, MADV_HUGEPAGE);
    return static_cast<uchar*>(data);
  }
#endif
  return static_cast<uchar*>(std::malloc(std::max<std::size_t>(bytes, 1)));
}

QImage pictureOver(uchar* data, QSize size) {
  return QImage(data, size.width(), size.height(), qsizetype(size.width()) * 4, QImage::Format_RGB32,
                [](void* d) { std::free(d); }, data);
}

struct FreePixels {
  void operator()(uchar* d) const { std::free(d); }
};

// Shared by the program and the helper; whichever lets go last frees it.
struct Preparation {
  QSize size;
  QColor colour;
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  bool done = false;                           // under mutex
  std::unique_ptr<uchar, FreePixels> pixels;  // under mutex once done
};

// The program's main thread only.
std::shared_ptr<Preparation>& waiting() {
  static std::shared_ptr<Preparation> slot;
  return slot;
}

void prepareOnHelper(const std::shared_ptr<Preparation>& p) {
#ifdef __linux__
  // Only where a core is free: start-up goes on without it and never waits for it.
  sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
  const int w = p->size.width();
  const int h = p->size.height();
  std::unique_ptr<uchar, FreePixels> pixels(allocatePixels(std::size_t(w) * 4 * std::size_t(h)));
  if (pixels) {
    const QRgb colour = p->colour.rgb();
    auto* row = reinterpret_cast<QRgb*>(pixels.get());
    // A band of rows at a time, so that a preparation given up stops soon.
    for (int y = 0; y < h; ++y, row += w) {
      if (y % 64 == 0 && p->abandoned.load(std::memory_order_relaxed)) return;
      std::fill_n(row, w, colour);
    }
  }
  const std::lock_guard<std::mutex> lock(p->mutex);
  p->pixels = std::move(pixels);
  p->done = true;
}

}  // namespace

QImage allocatePlanPicture(int w, int h) {
  uchar* data = allocatePixels(std::size_t(w) * 4 * std::size_t(h));
  return data ? pictureOver(data, QSize(w, h)) : QImage();
}

void preparePlanPicture(QSize size, const QColor& colour) {
  discardPreparedPicture();
  if (size.isEmpty()) return;
  auto p = std::make_shared<Preparation>();
  p->size = size;
  p->colour = colour;
  try {
    std::thread(prepareOnHelper, p).detach();
  } catch (const std::system_error&) {
    return;  // no thread to be had: the picture fills itself
  }
  waiting() = std::move(p);
}

bool takePreparedPicture(QImage& picture, const QColor& colour) {
  const std::shared_ptr<Preparation> p = std::exchange(waiting(), nullptr);
  if (!p) return false;
  const std::lock_guard<std::mutex> lock(p->mutex);
  if (!p->done) {
    p->abandoned = true;
    return false;
  }
  if (!p->pixels || p->size != picture.size() || picture.format() != QImage::Format_RGB32) return false;
  picture = pictureOver(p->pixels.release(), p->size);
  if (p->colour != colour) picture.fill(colour);
  return true;
}

bool preparedPictureDone() {
  const std::shared_ptr<Preparation>& p = waiting();
  if (!p) return false;
  const std::lock_guard<std::mutex> lock(p->mutex);
  return p->done;
}

void discardPreparedPicture() {
  if (const std::shared_ptr<Preparation> p = std::exchange(waiting(), nullptr)) p->abandoned = true;
}
