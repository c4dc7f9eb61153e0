/*
 * Holds the picture as a row-major grid of 512-pixel tiles, each null until drawn into; wherever a
 * null tile is read, copied or shown, the background and the precomputed raster columns and rows
 * stand in for it. Reads (pixel, copyInto, paintOn) and Painter first call render, which hands due
 * tiles to the renderer in batches and then drops the least recently used tiles outside the batch
 * while held pixels exceed the budget. A Painter keeps one QPainter per tile open until it is
 * destroyed and raises painting_, so nothing is evicted meanwhile. A drawing that crosses tile
 * edges goes through a scratch image that is filled from the tiles and copied back.
 */
#include "render/TiledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int T = TiledPicture::kTileSize;

// Antialiasing is off in both forms. The translation lets callers draw in picture pixels while the
// image's (0, 0) is the picture pixel `origin`.
void openOn(QPainter& painter, QImage& image, QPoint origin) {
  painter.begin(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.translate(-origin.x(), -origin.y());
}

// Copies the pixels `area` (picture pixels) from `from` (whose (0, 0) is `fromOrigin`) to `to`
// (whose (0, 0) is `toOrigin`).
void copyPixels(QImage& to, QPoint toOrigin, const QImage& from, QPoint fromOrigin, const QRect& area) {
  // Four bytes per pixel, as every image here is Format_RGB32. `area` must lie inside both images,
  // because no row or column is clipped.
  const int bytes = area.width() * 4;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* src = from.constScanLine(y - fromOrigin.y()) + (area.left() - fromOrigin.x()) * 4;
    uchar* dst = to.scanLine(y - toOrigin.y()) + (area.left() - toOrigin.x()) * 4;
    std::memcpy(dst, src, size_t(bytes));
  }
}

}  // namespace

// Tile counts round up. A picture of 1000 × 600 gives (1000 + 511) / 512 = 2 columns and 2 rows,
// and the last column and row reach beyond the picture.
void TiledPicture::reset(QSize size, QColor background) {
  size_ = QSize(std::max(0, size.width()), std::max(0, size.height()));
  cols_ = (size_.width() + T - 1) / T;
  rows_ = (size_.height() + T - 1) / T;
  tiles_.assign(size_t(cols_) * size_t(rows_), Tile{});
  background_ = background.rgb();
  // A default raster has spacing 0, so rasterLines leaves both line lists empty.
  raster_ = {};
  rasterLines();
}

// Each kept tile stays at the same column and row, so its pixels keep their picture place. Tiles
// beyond the new grid are dropped, and new ones start empty and not due.
void TiledPicture::resize(QSize size) {
  const QSize wanted(std::max(0, size.width()), std::max(0, size.height()));
  if (wanted == size_) return;
  const int cols = (wanted.width() + T - 1) / T;
  const int rows = (wanted.height() + T - 1) / T;
  std::vector<Tile> tiles(size_t(cols) * size_t(rows));
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c) tiles[size_t(r * cols + c)] = std::move(tiles_[size_t(tileIndex(c, r))]);
  tiles_ = std::move(tiles);
  cols_ = cols;
  rows_ = rows;
  size_ = wanted;
  // The raster lines depend on the picture's size, so they are worked out again.
  rasterLines();
}

void TiledPicture::clear(QColor colour) {
  for (Tile& t : tiles_) t = Tile{};
  background_ = colour.rgb();
  raster_ = {};
  rasterLines();
}

// k steps through plan units up to the width in pixels, whatever the zoom. With width 100, spacing
// 10 and zoomX 2, X = 0, 20, …, 200, and only 0 to 80 are kept. Sorting and removing duplicates
// matter because a zoom below 1 can round two k onto one pixel, a negative zoom reverses the
// order, and every reader uses binary search.
void TiledPicture::rasterLines() {
  rasterColumns_.clear();
  rasterRows_.clear();
  const int s = raster_.spacing;
  if (s < 1) return;
  const int W = size_.width(), H = size_.height();
  for (int k = 0; k <= W; k += s) {
    const int X = int(std::lrint(k * raster_.zoomX));
    if (X >= 0 && X < W) rasterColumns_.push_back(X);
  }
  for (int k = 0; k <= H; k += s) {
    const int Y = int(std::lrint(k * raster_.zoomY));
    if (Y >= 0 && Y < H) rasterRows_.push_back(Y);
  }
  std::sort(rasterColumns_.begin(), rasterColumns_.end());
  rasterColumns_.erase(std::unique(rasterColumns_.begin(), rasterColumns_.end()), rasterColumns_.end());
  std::sort(rasterRows_.begin(), rasterRows_.end());
  rasterRows_.erase(std::unique(rasterRows_.begin(), rasterRows_.end()), rasterRows_.end());
}

void TiledPicture::setRaster(const RasterLayer& raster) {
  // A spacing below 1 changes nothing; the current raster stays.
  if (raster.spacing < 1) return;
  if (raster_.spacing >= 1 && !(raster == raster_)) {
    // The empty tiles show one raster: they take the one they show before another comes.
    for (int i = 0; i < tileCount(); ++i)
      if (!tiles_[size_t(i)].due) drawable(i);
  }
  raster_ = raster;
  rasterLines();
  // Existing tiles get the new raster's lines drawn over their pixels. The pixels the previous
  // raster set are left as they are.
  for (int i = 0; i < tileCount(); ++i) {
    QImage& image = tiles_[size_t(i)].image;
    if (image.isNull()) continue;
    (void)image.bits();
    const QRect r = tileRect(i);
    drawRaster(image, r.topLeft(), r);
  }
}

// Turns the row-major index into a column and row. Clipping to rect() trims edge tiles, so in a
// picture 1000 wide, column 1 covers x 512 to 999, which is 488 pixels.
QRect TiledPicture::tileRect(int index) const {
  const int c = index % cols_, r = index / cols_;
  return QRect(c * T, r * T, T, T).intersected(rect());
}

int TiledPicture::drawnTiles() const {
  return int(std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& t) { return !t.image.isNull(); }));
}

// Counts whole tiles, because each drawn tile holds a full 512 × 512 image even where it reaches
// past the picture.
qint64 TiledPicture::heldPixels() const { return qint64(drawnTiles()) * T * T; }

// Visits row by row each tile the clipped area touches, with the area's part in that tile. An area
// wholly outside the picture visits nothing.
void TiledPicture::forEachTile(const QRect& area, const std::function<void(int, const QRect&)>& visit) const {
  const QRect a = area.intersected(rect());
  if (a.isEmpty()) return;
  for (int r = a.top() / T; r <= a.bottom() / T; ++r)
    for (int c = a.left() / T; c <= a.right() / T; ++c) {
      const int i = tileIndex(c, r);
      visit(i, tileRect(i).intersected(a));
    }
}

void TiledPicture::drawRaster(QImage& image, QPoint origin, const QRect& area) const {
  if (rasterColumns_.empty() && rasterRows_.empty()) return;
  const QRgb pixel = raster_.colour;
  // Finds the columns inside the area once by binary search, so each pixel line only walks those.
  const auto firstColumn = std::lower_bound(rasterColumns_.begin(), rasterColumns_.end(), area.left());
  const auto endColumn = std::upper_bound(firstColumn, rasterColumns_.end(), area.right());
  // A row at a time: a column walked down the picture costs a cache miss per row.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // The pointer is shifted by -origin.x() so that it can be indexed by picture x.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y - origin.y())) - origin.x();
    // A raster row fills its whole span, which also covers the columns that cross it.
    if (std::binary_search(rasterRows_.begin(), rasterRows_.end(), y)) {
      std::fill(line + area.left(), line + area.right() + 1, pixel);
      continue;
    }
    for (auto c = firstColumn; c != endColumn; ++c) line[*c] = pixel;
  }
}

void TiledPicture::fillEmpty(QImage& image, QPoint origin, const QRect& area) const {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y - origin.y())) - origin.x();
    std::fill(line + area.left(), line + area.right() + 1, background_);
  }
  drawRaster(image, origin, area);
}

// Each call counts as a use for eviction order and clears due. A new tile starts as background
// plus raster, so drawing onto it matches the empty tile it replaces. If the image cannot be
// allocated, the result is nullptr.
QImage* TiledPicture::drawable(int index) {
  Tile& t = tiles_[size_t(index)];
  t.used = ++clock_;
  if (t.image.isNull()) {
    QImage image(T, T, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    const QRect r = tileRect(index);
    image.fill(background_);
    drawRaster(image, r.topLeft(), r);
    t.image = image;
  } else {
    (void)t.image.bits();  // a copy of this picture keeps its own pixels
  }
  t.due = false;
  return &t.image;
}

void TiledPicture::setRenderer(TileRenderer* renderer, qint64 budgetPixels) {
  renderer_ = renderer;
  budget_ = budgetPixels;
}

void TiledPicture::markAllDue() {
  // Without a renderer nothing could draw a dropped tile again, so no tile is dropped.
  if (!renderer_) return;
  for (Tile& t : tiles_) t = Tile{QImage(), true, 0};
}

void TiledPicture::render(const QRect& region) {
  if (!renderer_) return;
  std::vector<int> due;
  forEachTile(region, [&](int i, const QRect&) {
    if (tiles_[size_t(i)].due) due.push_back(i);
  });
  if (due.empty()) return;
  // In batches of half the budget, so that a large region never holds more than that at once.
  const size_t perBatch = size_t(std::max<qint64>(1, budget_ / 2 / (qint64(T) * T)));
  std::vector<int> batch;
  for (size_t start = 0; start < due.size(); start += perBatch) {
    batch.assign(due.begin() + std::ptrdiff_t(start), due.begin() + std::ptrdiff_t(std::min(due.size(), start + perBatch)));
    // Due is cleared before the renderer runs, so a render call reached from inside renderTiles
    // does not take these tiles again.
    for (int i : batch) tiles_[size_t(i)].due = false;
    renderer_->renderTiles(*this, batch);
    // The tiles are stamped after drawing, so the batch just drawn is the newest.
    for (int i : batch) tiles_[size_t(i)].used = ++clock_;
    QRect done;
    for (int i : batch) done |= tileRect(i);
    // Eviction keeps the batch's bounding rectangle. Tiles from earlier batches of the same region
    // may be dropped again.
    evict(done);
  }
}

void TiledPicture::evict(const QRect& keep) {
  // Painters alive hold open QPainters on tile images, so nothing is dropped then.
  if (!renderer_ || painting_ > 0) return;
  qint64 held = heldPixels();
  const qint64 tilePixels = qint64(T) * T;
  if (held <= budget_) return;
  std::vector<int> candidates;
  for (int i = 0; i < tileCount(); ++i)
    if (!tiles_[size_t(i)].image.isNull() && !tileRect(i).intersects(keep)) candidates.push_back(i);
  std::sort(candidates.begin(), candidates.end(),
            [this](int a, int b) { return tiles_[size_t(a)].used < tiles_[size_t(b)].used; });
  for (int i : candidates) {
    if (held <= budget_) break;
    // A dropped tile becomes due, so the renderer draws it again when it is next used.
    tiles_[size_t(i)] = Tile{QImage(), true, 0};
    held -= tilePixels;
  }
}

QRgb TiledPicture::pixel(int x, int y) {
  // A pixel outside the picture reads as 0.
  if (!rect().contains(x, y)) return 0;
  render(QRect(x, y, 1, 1));
  const int i = tileIndex(x / T, y / T);
  const QImage& image = tiles_[size_t(i)].image;
  if (!image.isNull()) return image.pixel(x % T, y % T);
  // A tile still without an image, for example when there is no renderer, gives the colour its
  // background and raster would have.
  if (std::binary_search(rasterRows_.begin(), rasterRows_.end(), y) ||
      std::binary_search(rasterColumns_.begin(), rasterColumns_.end(), x))
    return raster_.colour;
  return background_;
}

void TiledPicture::copyInto(QImage& dest, QPoint at, const QRect& source) {
  const QRect src = source.intersected(rect());
  if (src.isEmpty() || dest.isNull()) return;
  const QPoint destOrigin = source.topLeft() - at;  // the picture pixel at dest's (0, 0)
  // Limits the copy to the picture pixels that land inside dest.
  const QRect inDest = src.intersected(dest.rect().translated(destOrigin));
  // A band of tile rows at a time: a large picture is drawn and let go piece by piece.
  for (int top = inDest.top(); top <= inDest.bottom(); top = (top / T + 1) * T) {
    const QRect band(inDest.left(), top, inDest.width(), std::min(inDest.bottom() + 1, (top / T + 1) * T) - top);
    render(band);
    forEachTile(band, [&](int i, const QRect& part) {
      const QImage& image = tiles_[size_t(i)].image;
      if (image.isNull())
        fillEmpty(dest, destOrigin, part);
      else
        copyPixels(dest, destOrigin, image, tileRect(i).topLeft(), part);
    });
  }
}

QImage TiledPicture::copy(const QRect& source) {
  QImage image(source.size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Pixel value 0 in Format_RGB32 is black, which is what stays outside the picture.
  image.fill(0);
  copyInto(image, QPoint(0, 0), source);
  return image;
}

void TiledPicture::paintOn(QPainter& painter, const QRect& source, QPoint at) {
  const QRect src = source.intersected(rect());
  if (src.isEmpty()) return;
  render(src);
  const QPoint shift = at - source.topLeft();
  const QColor rasterColour = QColor::fromRgb(raster_.colour);
  // Drawn tiles are blitted. Empty tiles are painted as a background rectangle with one-pixel
  // raster lines, so no image is made for them.
  forEachTile(src, [&](int i, const QRect& part) {
    Tile& t = tiles_[size_t(i)];
    if (!t.image.isNull()) {
      t.used = ++clock_;
      painter.drawImage(part.topLeft() + shift, t.image, part.translated(-tileRect(i).topLeft()));
      return;
    }
    painter.fillRect(part.translated(shift), QColor::fromRgb(background_));
    for (auto c = std::lower_bound(rasterColumns_.begin(), rasterColumns_.end(), part.left());
         c != rasterColumns_.end() && *c <= part.right(); ++c)
      painter.fillRect(QRect(*c + shift.x(), part.top() + shift.y(), 1, part.height()), rasterColour);
    for (auto r = std::lower_bound(rasterRows_.begin(), rasterRows_.end(), part.top());
         r != rasterRows_.end() && *r <= part.bottom(); ++r)
      painter.fillRect(QRect(part.left() + shift.x(), *r + shift.y(), part.width(), 1), rasterColour);
  });
}

// Copies whole Tile entries, including image, due and used. QImage shares pixels until one side
// writes, and drawable and setRaster detach first. Pictures of different sizes restore nothing.
void TiledPicture::restoreFrom(const TiledPicture& saved, const QRect& region) {
  if (saved.size_ != size_) return;
  forEachTile(region, [&](int i, const QRect&) { tiles_[size_t(i)] = saved.tiles_[size_t(i)]; });
}

// ---------------------------------------------------------------------------------------------

TiledPicture::Painter::Painter(TiledPicture& picture, const std::vector<char>* only)
    : picture_(picture), only_(only) {
  // painting_ blocks eviction for as long as this Painter lives. There is one lazily opened
  // painter slot per tile.
  ++picture_.painting_;
  painters_.resize(size_t(picture_.tileCount()));
}

TiledPicture::Painter::~Painter() {
  // Ends every QPainter opened through tilePainter before eviction is allowed again.
  for (int i : open_) painters_[size_t(i)]->end();
  --picture_.painting_;
}

// Opens at most one QPainter per tile. drawable makes the tile's image exist and unshared first.
// If allocation fails, the result is nullptr and the caller skips that tile.
QPainter* TiledPicture::Painter::tilePainter(int index) {
  std::unique_ptr<QPainter>& p = painters_[size_t(index)];
  if (p) return p.get();
  QImage* image = picture_.drawable(index);
  if (!image) return nullptr;
  p = std::make_unique<QPainter>();
  openOn(*p, *image, picture_.tileRect(index).topLeft());
  open_.push_back(index);
  return p.get();
}

void TiledPicture::Painter::paintEachTile(const QRect& clipped, const std::function<void(QPainter&)>& draw) {
  picture_.forEachTile(clipped, [&](int i, const QRect&) {
    if (!allowed(i)) return;
    if (QPainter* p = tilePainter(i)) {
      // Each tile's painter is saved and restored around draw, so state set by draw does not carry
      // into the next tile's run or later drawings.
      p->save();
      draw(*p);
      p->restore();
    }
  });
}

void TiledPicture::Painter::paint(const QRect& box, const std::function<void(QPainter&)>& draw) {
  const QRect picture = picture_.rect();
  const QRect clipped = box.intersected(picture);
  if (clipped.isEmpty()) return;
  // With `only`, the renderer itself is the one drawing, so nothing is rendered here.
  if (!only_) picture_.render(clipped);
  const int c0 = clipped.left() / T, c1 = clipped.right() / T;
  const int r0 = clipped.top() / T, r1 = clipped.bottom() / T;
  // Within one tile and not cut by the picture's right or bottom edge (the tile reaches on
  // beyond them; left and top it shares with the picture).
  if (c0 == c1 && r0 == r1 && box.right() <= picture.right() && box.bottom() <= picture.bottom()) {
    const int i = picture_.tileIndex(c0, r0);
    if (allowed(i)) {
      if (QPainter* p = tilePainter(i)) draw(*p);
    }
    return;
  }
  // For example, a box of 5000 × 4000 = 20,000,000 pixels exceeds 16,777,216 and is drawn tile by
  // tile.
  if (qint64(clipped.width()) * clipped.height() > kLargestScratch) return paintEachTile(clipped, draw);

  // The scratch is exactly the box within the picture: its edges cut only where the picture's do.
  QImage scratch(clipped.size(), QImage::Format_RGB32);
  if (scratch.isNull()) return paintEachTile(clipped, draw);
  const QPoint origin = clipped.topLeft();
  // The scratch starts as the covered tiles' current pixels. A tile that is not allowed leaves its
  // part of the scratch neither filled nor copied back.
  picture_.forEachTile(clipped, [&](int i, const QRect& part) {
    if (!allowed(i)) return;
    const QImage& image = picture_.tiles_[size_t(i)].image;
    if (image.isNull())
      picture_.fillEmpty(scratch, origin, part);
    else
      copyPixels(scratch, origin, image, picture_.tileRect(i).topLeft(), part);
  });
  {
    // The QPainter ends when the block closes, so every drawn pixel is in the scratch before it is
    // copied back.
    QPainter p;
    openOn(p, scratch, origin);
    draw(p);
  }
  picture_.forEachTile(clipped, [&](int i, const QRect& part) {
    if (!allowed(i)) return;
    // A painter open on the tile draws straight into the same pixels.
    QImage* image = painters_[size_t(i)] ? &picture_.tiles_[size_t(i)].image : picture_.drawable(i);
    if (image) copyPixels(*image, picture_.tileRect(i).topLeft(), scratch, origin, part);
  });
}

void TiledPicture::Painter::drawImage(QPoint at, const QImage& image) {
  // A copied image cut at a tile's edge keeps its pixels: each tile takes its part.
  picture_.forEachTile(QRect(at, image.size()), [&](int i, const QRect&) {
    if (!allowed(i)) return;
    // Renders each covered tile just before drawing into it.
    if (!only_) picture_.render(picture_.tileRect(i));
    if (QPainter* p = tilePainter(i)) p->drawImage(at, image);
  });
}
