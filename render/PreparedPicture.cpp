#include "render/PreparedPicture.h"

#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <future>
#include <optional>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

struct Prepared {
  QImage picture;
  QColor colour;
};

// Touched by the program's main thread only; the helper thread owns nothing but its own image.
std::optional<std::future<Prepared>>& waiting() {
  static std::optional<std::future<Prepared>> slot;
  return slot;
}

}  // namespace

// The picture is asked for in huge pages where the system gives them on request: its first
// writing then takes a few page faults instead of thousands.
QImage allocatePlanPicture(int w, int h) {
#ifdef __linux__
  constexpr std::size_t kHugePage = std::size_t(2) << 20;
  const qsizetype bytesPerLine = qsizetype(w) * 4;
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(h);
  if (bytes >= 4 * kHugePage) {
    if (void* data = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage)) {
      madvise(data, bytes, MADV_HUGEPAGE);
      return QImage(static_cast<uchar*>(data), w, h, bytesPerLine, QImage::Format_RGB32,
                    [](void* d) { std::free(d); }, data);
    }
  }
#endif
  return QImage(w, h, QImage::Format_RGB32);
}

void preparePlanPicture(QSize size, const QColor& colour) {
  discardPreparedPicture();
  waiting() = std::async(std::launch::async, [size, colour] {
#ifdef __linux__
    // Only on a core that the program and the display server leave free: start-up goes on
    // without it and takes the picture when it is done, or fills its own.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
    Prepared p{allocatePlanPicture(size.width(), size.height()), colour};
    if (!p.picture.isNull()) p.picture.fill(colour);
    return p;
  });
}

bool takePreparedPicture(QImage& picture, const QColor& colour) {
  auto& slot = waiting();
  if (!slot) return false;
  Prepared p = slot->get();
  slot.reset();
  if (p.picture.isNull() || p.picture.size() != picture.size() || p.picture.format() != picture.format())
    return false;
  picture = std::move(p.picture);
  if (p.colour != colour) picture.fill(colour);
  return true;
}

void discardPreparedPicture() {
  auto& slot = waiting();
  if (!slot) return;
  slot->wait();
  slot.reset();
}
