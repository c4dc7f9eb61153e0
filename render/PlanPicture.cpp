/*
 * Draws the plan picture (Gleisplan) and the off-screen image (mem): the raster, the baseboard,
 * placed tracks read by index from the TrackStore, their hit rectangles in trk, labels and
 * selection frames. drawingImage picks the target by DrawToMem. DrawAllTracks draws in slices of
 * kTracksPerSlice and lets window events run between them. drawing_, fullRedraw_ and
 * redrawPending_ refuse nested drawing and make the running redraw start over instead. holdRedraws
 * defers clearing and full redraws, and catchUp runs that deferred work before any other drawing.
 * Zoom changes ZoomX/ZoomY and the scale extents, then redraws everything.
 */
#include "render/PlanPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/Angles.h"
#include "libraries/Descriptions.h"
#include "base/ErrorSink.h"
#include "base/UserDialogs.h"
#include "render/DrawTarget.h"
#include "render/PreparedPicture.h"

namespace {

// Returns nullptr when there is nothing to paint on, so callers skip drawing. With antialiasing
// off, lines stay single hard pixels, as the raster's direct pixel writes need.
QPainter* openPainter(QPainter& painter, QImage& image) {
  if (image.isNull() || !painter.begin(&image)) return nullptr;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  return &painter;
}

// The raster: one-pixel lines every `spacing` plan units, across the whole picture. The pixels are
// those of a painter's lines, written a row at a time: a painter draws a vertical line down its
// column, a cache miss per row, at several times the cost over a picture of tens of megabytes.
void drawRasterLines(QImage& image, int spacing, double zoomX, double zoomY) {
  const int W = image.width();
  const int H = image.height();
  std::vector<int> columns, rows;
  // Pixel columns of each multiple of `spacing`, scaled and rounded: spacing 10 at zoom 0.5 gives
  // 0, 5, 10, …
  for (int k = 0; k <= W; k += spacing) columns.push_back(int(std::lrint(k * zoomX)));
  for (int k = 0; k <= H; k += spacing) rows.push_back(int(std::lrint(k * zoomY)));
  const QImage::Format f = image.format();
  // The direct path writes 32-bit QRgb words, which only these three formats hold; any other
  // format is drawn with a painter instead.
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) {
    QPainter painter;
    if (!openPainter(painter, image)) return;
    PainterTarget target(painter);
    target.setColor(kRasterColor);
    for (const int X : columns) target.line(X, 0, X, H);
    for (const int Y : rows) target.line(0, Y, W, Y);
    return;
  }
  const QRgb pixel = toQColor(kRasterColor).rgb();
  // The row loop indexes line[X] unchecked, so columns outside the image are dropped here. Rows
  // are checked one by one further down.
  std::erase_if(columns, [W](int X) { return X < 0 || X >= W; });
  for (int y = 0; y < H; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (const int X : columns) line[X] = pixel;
  }
  for (const int Y : rows)
    if (Y >= 0 && Y < H) std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(Y)), W, pixel);
}

}  // namespace

PlanPicture::PlanPicture(UserDialogs& dialogs) : dialogs_(&dialogs) {}

// Both images are allocated before any member changes, so on failure the old picture and size stay
// and the user gets the low-memory message. Widths or heights below 1 become 1.
bool PlanPicture::createPlan(int width, int height) {
  const int w = std::max(1, width);
  const int h = std::max(1, height);
  QImage picture = allocatePlanPicture(w, h);
  QImage off(w, h, QImage::Format_RGB32);
  if (picture.isNull() || off.isNull()) {
    dialogs_->showMessage(MessageIcon::Error, dialogs_->programTitle(), kLowMemory);
    return false;
  }
  Gleisplan = picture;
  mem = off;
  OldWidth = w;
  OldHeight = h;
  // Hit images and frames belong to the old plan; resetZoom then sets standard size and redraws
  // the whole picture.
  trk.clear();
  ActiveBorder.clear();
  resetZoom();
  return true;
}

QString PlanPicture::labelText(const QString& libraryName, const QString& bestNr) {
  // Two lower-cased letters of the trimmed library name, then the order number: "  Alpha" and
  // "1234" give "al1234".
  return libraryName.trimmed().left(2).toLower() + bestNr;
}

void PlanPicture::ensureHitImage(int index) {
  if (index < 0) return;
  // Grows trk so that `index` is valid. The order is always the track's index; negative indices
  // are ignored.
  if (int(trk.size()) <= index) trk.resize(size_t(index) + 1);
  trk[size_t(index)].order = index;
}

bool PlanPicture::beginDrawing() {
  // Refuses a second drawing while one holds the picture, and marks a redraw as pending so a
  // running DrawAllTracks loop starts over.
  if (drawing_) {
    redrawPending_ = true;
    return false;
  }
  drawing_ = true;
  return true;
}

void PlanPicture::endDrawing() { drawing_ = false; }

void PlanPicture::drawLabel(PainterTarget& target, const PlacedTrackView& t, bool Loch) {
  // Reads trk at the track's own Index, which drawTrackOn has already made valid.
  const TrackHitImage& image = trk[size_t(t.Index)];
  const QString text = labelText(t.libraryName, t.def->BestNr);
  target.setScale(ZoomX, ZoomY);
  target.setFont(kTextFontFamily, 8 * ZoomX, true);
  const QSizeF size = target.textSize(text);
  const double w = double(t.Winkel) * kDegToRad;
  // Centred on the hit rectangle, then moved 19.6 units against the track's direction: at 0° the
  // label sits 19.6 above the centre, at 90° 19.6 to its left.
  const double x = image.rect.left() + image.rect.width() / 2.0 - size.width() / 2.0 - std::sin(w) * 19.6;
  const double y = image.rect.top() + image.rect.height() / 2.0 - size.height() / 2.0 - std::cos(w) * 19.6;
  ColorRef color = kLabelColor;
  if (t.Color != kNoOverrideColor) color = t.Color;
  // A hole pass draws the label in white, which takes it off again.
  if (Loch) color = kWhite;
  target.setColor(color);
  target.text(x, y, text);
}

void PlanPicture::drawTrackOn(PainterTarget& target, PainterTarget* labelTarget, int index, float X, float Y,
                              DrawPass pass) {
  // Indices outside the store are ignored. The hit image is placed at the rounded position and
  // made visible even when the definition is missing, so such a track still keeps a rectangle.
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  ensureHitImage(index);
  TrackHitImage& image = trk[size_t(index)];
  image.rect.moveTo(pixelCoordinate(std::round(double(X))), pixelCoordinate(std::round(double(Y))));
  image.visible = true;
  if (!t.def) return;

  DrawTrackDefArgs args;
  args.x = X;
  args.y = Y;
  args.angle = t.Winkel;
  // Track numbers passed to the drawing are one-based.
  args.trackNumber = index + 1;
  args.Loch = pass.Loch;
  args.Bett = pass.Bett;
  // The drag picture ignores the editor's colour and keeps the track's own colours.
  args.overrideColour = pass.ownColours ? kNoOverrideColor : t.Color;
  args.DreiD = pass.DreiD;
  args.tunnel = t.Tunnel;
  DrawTrackDef(*t.def, target, args, context(), threeD_);
  // Every pass (the bed pass too) puts the image, and so the label, where the lines are: a box
  // left at the track origin would leave a second label behind.
  if (const auto box = hitBox(*t.def, X, Y, t.Winkel)) image.rect = *box;

  if (labelTarget && settings_.DrawText) drawLabel(*labelTarget, t, pass.Loch);
}

QString PlanPicture::toolTip(int index) const {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return {};
  const PlacedTrackView t = tracks_->track(index);
  return t.def ? GleisBeschreibung(*t.def).trimmed() : QString();
}

void PlanPicture::Draw(int index, float X, float Y, DrawPass pass) {
  // Deferred clearing or redrawing is done first, so that it cannot later wipe out this track.
  catchUp();
  if (!beginDrawing()) return;
  QImage& image = drawingImage();
  QPainter painter;
  if (openPainter(painter, image)) {
    PainterTarget target(painter);
    // Labels go onto the plan picture on screen, and onto mem while printing or exporting;
    // drag pictures (mem without print mode) get none.
    const bool label = DrawToMem == PrintMode;
    drawTrackOn(target, label ? &target : nullptr, index, X, Y, pass);
    painter.end();
  }
  endDrawing();
  // An empty rectangle reports the whole picture as changed.
  host_->pictureChanged({});
}

void PlanPicture::DrawMe(int index, bool Bett) {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  // Draws at the stored position: the bed pass when Bett, otherwise the track.
  Draw(index, t.PosX, t.PosY, {.Bett = Bett});
}

void PlanPicture::DrawLoch(int index) {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  // With beds shown (GraphicDetails 2), the hole takes the bed away as well.
  const bool beds = settings_.GraphicDetails == 2;
  Draw(index, t.PosX, t.PosY, {.Loch = true, .Bett = beds});
  // The white bed covers the rails but not every corner of a turned end sleeper: the elements
  // themselves are erased as well.
  if (beds) Draw(index, t.PosX, t.PosY, {.Loch = true});
}

void PlanPicture::clearPicture() {
  // Drawing to mem leaves the plan picture as it is. While redraws are held, clearing is only
  // noted.
  if (DrawToMem) return;
  if (held_ > 0) {
    heldClear_ = true;
    heldRedraw_ = false;  // cleared after it: the redraw would not be seen
    return;
  }
  const QColor back = toQColor(settings_.BackColor);
  // A prepared picture is used when takePreparedPicture gives one; otherwise the picture is filled
  // with the background colour.
  if (!takePreparedPicture(Gleisplan, back)) Gleisplan.fill(back);
}

void PlanPicture::releaseRedraws() {
  // Only the release that brings the depth back to zero catches up; a release at depth zero does
  // nothing.
  if (held_ > 0 && --held_ == 0) catchUp();
}

void PlanPicture::catchUp() {
  // Off-screen drawing leaves the plan picture alone: what is due there can wait.
  if (DrawToMem || (!heldClear_ && !heldRedraw_)) return;
  // The hold depth is zero during the catch-up, so DrawAllTracks and clearPicture do the work
  // instead of deferring it again. The depth is restored afterwards, because catchUp also runs
  // from Draw while a hold is still open.
  const int held = std::exchange(held_, 0);
  const bool redraw = std::exchange(heldRedraw_, false);
  heldClear_ = false;
  if (redraw)
    DrawAllTracks(false);
  else
    clearPicture();
  held_ = held;
}

void PlanPicture::DrawRaster() {
  catchUp();
  // A zero zoom would put every raster line at 0, so it counts as 1.
  if (ZoomX == 0) ZoomX = 1;
  if (ZoomY == 0) ZoomY = 1;
  QImage& image = drawingImage();
  if (image.isNull()) return;
  const int s = settings_.RasterAbstand;
  // A spacing below one plan unit would never end: it means no raster.
  if (settings_.Raster && s >= 1) drawRasterLines(image, s, ZoomX, ZoomY);
  // The baseboard is drawn after the raster, over its lines.
  if (!baseboard_) return;
  QPainter painter;
  if (!openPainter(painter, image)) return;
  PainterTarget target(painter);
  drawBaseboard(*baseboard_, target, ZoomX, ZoomY);
}

void PlanPicture::DrawAllTracks(bool keep) {
  // While held, only a redraw that clears is deferred. keep = true draws over the existing picture
  // and goes ahead.
  if (held_ > 0 && !keep && !DrawToMem) {
    heldRedraw_ = true;
    heldClear_ = false;  // the redraw clears first
    return;
  }
  catchUp();
  // A redraw requested during a slice or during a running full redraw only marks itself as
  // pending, and the loop below repeats.
  if (drawing_ || fullRedraw_) {
    redrawPending_ = true;
    return;
  }
  fullRedraw_ = true;
  host_->setBusy(true);
  do {
    redrawPending_ = false;
    if (!keep) {
      clearPicture();
      DrawRaster();
    }
    // keep also skips the beds: without clearing, a bed would cover rails that are already drawn.
    const bool beds = settings_.GraphicDetails == 2 && !keep;
    // Without a store, last is -1 and no track is drawn.
    const int last = tracks_ ? tracks_->CountTracks() : -1;
    const bool label = DrawToMem == PrintMode;
    // Beds first, so that no thick bed covers the rails of a track drawn earlier.
    for (int pass = beds ? 0 : 1; pass < 2 && !redrawPending_; ++pass) {
      for (int start = 0; start <= last && !redrawPending_; start += kTracksPerSlice) {
        // Set for each slice, so a Draw let in by processEvents is refused and marks a redraw as
        // pending.
        drawing_ = true;
        QPainter painter;
        if (openPainter(painter, drawingImage())) {
          PainterTarget target(painter);
          const int end = std::min(last, start + kTracksPerSlice - 1);
          for (int i = start; i <= end; ++i) {
            const PlacedTrackView t = tracks_->track(i);
            drawTrackOn(target, label ? &target : nullptr, i, t.PosX, t.PosY, {.Bett = pass == 0});
          }
          painter.end();
        }
        drawing_ = false;
        // A big plan keeps the window answering; a redraw asked for meanwhile starts over.
        if (last >= kTracksPerSlice) host_->processEvents();
      }
    }
    // A repeated round must clear the picture, because the first round's tracks are already in it.
    keep = false;
  } while (redrawPending_);
  fullRedraw_ = false;
  host_->pictureChanged({});
  host_->setBusy(false);
}

void PlanPicture::DrawSingleTrack(int index) {
  // The bed is drawn first so that it lies under the rails.
  if (settings_.GraphicDetails == 2) DrawMe(index, true);
  DrawMe(index, false);
  host_->processEvents();
}

void PlanPicture::MarkTrack(int trackIndex, int frameIndex, bool notSelect) {
  // No frame is made when selection is off or an index is negative; track indices beyond the store
  // are ignored.
  if (notSelect || frameIndex < 0 || trackIndex < 0) return;
  if (!tracks_ || trackIndex > tracks_->CountTracks()) return;
  ensureHitImage(trackIndex);
  if (int(ActiveBorder.size()) <= frameIndex) ActiveBorder.resize(size_t(frameIndex) + 1);
  const QRect r = trk[size_t(trackIndex)].rect;
  SelectionFrame& frame = ActiveBorder[size_t(frameIndex)];
  // The frame is 2 pixels bigger on each side: a hit rectangle (10,10,20,30) gets the frame
  // (8,8,24,34).
  frame.rect = QRect(r.left() - 2, r.top() - 2, r.width() + 4, r.height() + 4);
  frame.visible = settings_.Mark == 0 || settings_.Mark == 2;
  // The selection colour is the editor's to set (before it marks the track); drawing only shows it.
  if (settings_.Mark != 0) DrawSingleTrack(trackIndex);
}

QImage PlanPicture::dragImage(const std::vector<std::int16_t>& tracks, QPointF origin, QSize size, bool bed) {
  // mem and the hit images are saved, because drawing each track moves its hit rectangle to the
  // shifted drag position.
  const QImage saved = mem;
  const auto savedImages = trk;
  mem = QImage(size, QImage::Format_RGB32);
  mem.fill(Qt::white);
  // With DrawToMem set, Draw paints into mem. Labels appear only if PrintMode is also set.
  DrawToMem = true;
  for (std::int16_t t : tracks) {
    if (!tracks_ || t < 0 || t > tracks_->CountTracks()) continue;
    const PlacedTrackView v = tracks_->track(t);
    const float x = v.PosX, y = v.PosY;
    if (bed) Draw(t, float(x - origin.x()), float(y - origin.y()), {.Bett = true, .ownColours = true});
    Draw(t, float(x - origin.x()), float(y - origin.y()), {.ownColours = true});
  }
  DrawToMem = false;
  trk = savedImages;
  QImage image = mem;
  mem = saved;
  return image;
}

void TranspPic(QImage& destination, const QImage& source, const QRect& rect, int x, int y, QRgb transparent) {
  // Works on an ARGB32 copy, so the source keeps its pixels. Only the RGB part is compared with
  // the key and alpha is ignored; matching pixels become fully transparent, so under SourceOver
  // they leave the destination unchanged.
  QImage part = source.copy(rect).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transparent & 0x00FFFFFF;
  for (int row = 0; row < part.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
    for (int col = 0; col < part.width(); ++col)
      if ((line[col] & 0x00FFFFFF) == key) line[col] = 0;
  }
  QPainter painter(&destination);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(QPoint(x, y), part);
}

void PlanPicture::MovePicTo(int x, int y, const QRect& rect, const QImage& picture) {
  // A null picture is taken as a sign of low memory and reported to the user.
  if (picture.isNull()) {
    dialogs_->showMessage(MessageIcon::Error, dialogs_->programTitle(),
                          QStringLiteral("Es ist bedenklich wenig Speicher verfügbar! Bitte schließen Sie andere Programme!"));
    return;
  }
  catchUp();
  // The picture cannot be pasted while a slice holds it, or before a plan exists; an error is
  // reported instead.
  if (drawing_ || Gleisplan.isNull()) {
    ReportError(QStringLiteral("MovePicTo"), QStringLiteral("Der Plan wird gerade gezeichnet."));
    return;
  }
  TranspPic(Gleisplan, picture, rect, x, y, qRgb(255, 255, 255));
  host_->pictureChanged(QRect(x, y, rect.width(), rect.height()));
}

bool PlanPicture::SetOldZoom() {
  // Refused while tracks are being dragged. resetZoom itself does not check this.
  if (host_->isMovingTracks()) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kNotWhileMoving);
    return false;
  }
  resetZoom();
  return true;
}

void PlanPicture::resetZoom() {
  // At standard size the scale extents equal the picture's pixels, so the zoom is 1.
  ScaleWidth = OldWidth;
  ScaleHeight = OldHeight;
  ZoomX = ZoomY = 1;
  ZoomOffset = 0;
  DrawAllTracks(false);
  for (SelectionFrame& f : ActiveBorder) f.visible = false;
  host_->zoomChanged();
}

bool PlanPicture::Zoom(int step) {
  if (!host_->isActive()) return false;
  if (host_->isMovingTracks()) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kNotWhileMoving);
    return false;
  }
  // The scale extents always exceed the standard extents by ZoomOffset plan units.
  const int wanted = ZoomOffset + step;
  if (wanted > kMaxZoomOffset) return false;
  if (wanted < 50) {
    if (ZoomOffset == 0) return false;
    return SetOldZoom();
  }
  // With 4000 pixels and extents of 4000, a step of +50 gives ZoomX = 4000/4050 ≈ 0.988, extents
  // of 4050 and an offset of 50.
  ZoomY = OldHeight / (ScaleHeight + step);
  ZoomX = OldWidth / (ScaleWidth + step);
  ScaleHeight += step;
  ScaleWidth += step;
  ZoomOffset = wanted;
  DrawAllTracks(false);
  host_->processEvents();
  // The frames are hidden, because their rectangles belong to the old zoom.
  for (SelectionFrame& f : ActiveBorder) f.visible = false;
  host_->zoomChanged();
  return true;
}

QRect PlanPicture::tracksRect() const {
  QRect box;
  const int last = tracks_ ? tracks_->CountTracks() : -1;
  // Covers only indices in both the store and trk; QRect's union skips empty rectangles.
  for (int i = 0; i <= last && i < int(trk.size()); ++i) box |= trk[size_t(i)].rect;
  return box;
}

QSizeF PlanPicture::GetAbmessungen() const {
  // The minimum starts at the scale extents and the maximum at 0. With no track, the result is
  // (−ScaleWidth, −ScaleHeight).
  double minLeft = ScaleWidth, minTop = ScaleHeight, maxRight = 0, maxBottom = 0;
  const int last = tracks_ ? tracks_->CountTracks() : -1;
  for (int i = 0; i <= last && i < int(trk.size()); ++i) {
    const QRect& r = trk[size_t(i)].rect;
    minLeft = std::min<double>(minLeft, r.left());
    minTop = std::min<double>(minTop, r.top());
    maxRight = std::max<double>(maxRight, r.left() + r.width());
    maxBottom = std::max<double>(maxBottom, r.top() + r.height());
  }
  return {maxRight - minLeft, maxBottom - minTop};
}
