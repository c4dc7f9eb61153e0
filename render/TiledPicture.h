#pragma once
// A picture of any size, held as square tiles that exist only where something was drawn.
//
// A plan of 40 m × 40 m at one pixel per plan unit would be a gigabyte as one image, most of it
// empty paper. Here an empty tile costs nothing: it shows the background and the raster, which
// are drawn when the tile is shown or copied, never stored. A tile is made (background and
// raster in it) the first time something is drawn into it.
//
// Drawing gives the pixels that drawing onto one image of the whole size gives. Qt's rasteriser
// places the pixels of a line or an arc that it has to cut at the device's edge differently from
// those of the same line drawn whole, so nothing may be cut at a tile's edge: a drawing that lies
// within one tile is drawn onto that tile; one that crosses tile edges is drawn onto a scratch
// image of its box, made from the tiles it covers and copied back. Only the picture's own edges
// cut, as they cut the single image. The caller names each drawing's box (`Painter::paint`);
// what it draws outside its box may be lost.
//
// A picture may have a renderer (the plan picture of a large plan). Then `markAllDue` drops
// every tile, and the renderer draws a tile afresh when it is next shown, read or drawn into; the
// tiles kept stay within a memory budget (those used longest ago go first, to be drawn afresh
// when needed again). Without a renderer every tile is kept until the picture is cleared.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

class TiledPicture;

// Draws tiles of a picture afresh (see `TiledPicture::markAllDue`).
class TileRenderer {
 public:
  virtual ~TileRenderer() = default;
  // Draws the tiles `tiles` (indices, see `TiledPicture::tileIndex`) of `picture`, which show
  // background and raster, through a `TiledPicture::Painter` limited to them.
  virtual void renderTiles(TiledPicture& picture, const std::vector<int>& tiles) = 0;
};

// The raster: one-pixel lines every `spacing` plan units (k = 0, s, 2s, ... up to the picture's
// width and height in pixels), column X = the nearest whole number to k × zoomX down the whole
// picture, row Y likewise across it.
struct RasterLayer {
  int spacing = 0;  // plan units; below 1: no raster
  double zoomX = 1;
  double zoomY = 1;
  QRgb colour = 0;
  bool operator==(const RasterLayer&) const = default;
};

class TiledPicture {
 public:
  static constexpr int kTileSize = 512;
  // A drawing whose box (within the picture) is larger goes onto each tile it covers instead of a
  // scratch image: bounded memory, at the price of the exact pixels where it crosses tile edges.
  static constexpr qint64 kLargestScratch = 4096LL * 4096;

  TiledPicture() = default;

  // A picture of `size` pixels, all background, no raster, no tile.
  void reset(QSize size, QColor background);
  // Takes `size`, keeping what is drawn where the two sizes overlap.
  void resize(QSize size);
  QSize size() const { return size_; }
  int width() const { return size_.width(); }
  int height() const { return size_.height(); }
  QRect rect() const { return QRect(QPoint(0, 0), size_); }
  bool isNull() const { return size_.isEmpty(); }
  QColor background() const { return QColor::fromRgb(background_); }

  // Every pixel the background `colour`: every tile dropped, no raster.
  void clear(QColor colour);
  void fill(QColor colour) { clear(colour); }
  // The raster from now on: drawn into the tiles that exist, shown by the empty ones.
  void setRaster(const RasterLayer& raster);

  // The tile grid.
  int tileColumns() const { return cols_; }
  int tileRows() const { return rows_; }
  int tileCount() const { return int(tiles_.size()); }
  int tileIndex(int column, int row) const { return row * cols_ + column; }
  QRect tileRect(int index) const;
  // The tiles that hold pixels, and those pixels in all (memory held).
  int drawnTiles() const;
  qint64 heldPixels() const;

  // Lazy drawing: with a renderer, `markAllDue` makes every tile due; the renderer draws a due
  // tile when it is next used. At most `budgetPixels` are held in tiles between uses.
  void setRenderer(TileRenderer* renderer, qint64 budgetPixels);
  TileRenderer* renderer() const { return renderer_; }
  void markAllDue();
  bool isDue(int index) const { return tiles_[size_t(index)].due; }
  // The due tiles that `region` covers are drawn now.
  void render(const QRect& region);

  // Reading. Due tiles are drawn first.
  QRgb pixel(int x, int y);
  // `source` (picture pixels) copied onto `dest` at `at`; what lies outside the picture stays.
  void copyInto(QImage& dest, QPoint at, const QRect& source);
  // `source` as an image (outside the picture: black); the whole picture without `source`.
  QImage copy(const QRect& source);
  QImage toImage() { return copy(rect()); }
  // Paints `source` onto `painter` at `at` (the window's view of the picture).
  void paintOn(QPainter& painter, const QRect& source, QPoint at);

  // The tiles `region` covers become those of `saved` (a copy of this picture taken earlier).
  void restoreFrom(const TiledPicture& saved, const QRect& region);

  // Draws into the picture; see the header's note on boxes. Tiles are drawn into while it lives.
  class Painter {
   public:
    // Draws into every tile, due tiles drawn by the renderer first; with `only` (a flag per tile)
    // into the flagged tiles only, rendering nothing.
    explicit Painter(TiledPicture& picture, const std::vector<char>* only = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Runs `draw` with a painter in picture pixels over `box`: everything `draw` puts inside
    // `box` lands in the picture.
    void paint(const QRect& box, const std::function<void(QPainter&)>& draw);
    // Draws `image` with its top-left corner at `at` (source over).
    void drawImage(QPoint at, const QImage& image);

   private:
    bool allowed(int index) const { return !only_ || (*only_)[size_t(index)]; }
    QPainter* tilePainter(int index);
    void paintEachTile(const QRect& clipped, const std::function<void(QPainter&)>& draw);

    TiledPicture& picture_;
    const std::vector<char>* only_;
    std::vector<std::unique_ptr<QPainter>> painters_;  // per tile, open while this lives
    std::vector<int> open_;
  };

 private:
  struct Tile {
    QImage image;  // null: empty (background and raster)
    bool due = false;
    quint64 used = 0;
  };
  // The image of tile `index`, made (background, raster) when it has none, and not shared.
  QImage* drawable(int index);
  // Background and raster of the picture's pixels `area` into `image`, whose (0, 0) is the
  // picture's pixel `origin`.
  void fillEmpty(QImage& image, QPoint origin, const QRect& area) const;
  void drawRaster(QImage& image, QPoint origin, const QRect& area) const;
  void rasterLines();
  void evict(const QRect& keep);
  void forEachTile(const QRect& area, const std::function<void(int index, const QRect& part)>& visit) const;

  QSize size_;
  int cols_ = 0;
  int rows_ = 0;
  std::vector<Tile> tiles_;
  QRgb background_ = 0xFFFFFFFF;
  RasterLayer raster_;
  std::vector<int> rasterColumns_;  // the raster's pixel columns and rows inside the picture
  std::vector<int> rasterRows_;
  TileRenderer* renderer_ = nullptr;
  qint64 budget_ = 0;
  quint64 clock_ = 0;
  int painting_ = 0;  // Painters alive: no tile is dropped meanwhile
};
