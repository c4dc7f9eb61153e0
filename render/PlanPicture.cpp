#include "render/PlanPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "base/Angles.h"
#include "libraries/Descriptions.h"
#include "base/ErrorSink.h"
#include "base/UserDialogs.h"
#include "render/DrawTarget.h"

namespace {

QRgb rasterPixel() { return toQColor(kRasterColor).rgb(); }

// Far enough for any box a drawing makes, near enough that a QRect of it never overflows.
int boxCoordinate(double v) { return int(std::clamp(std::isfinite(v) ? v : 0.0, -536870912.0, 536870912.0)); }

}  // namespace

PlanPicture::PlanPicture(UserDialogs& dialogs) : dialogs_(&dialogs) {}

bool PlanPicture::createPlan(int width, int height) {
  const int w = std::max(1, width);
  const int h = std::max(1, height);
  // No pixels yet: tiles are made where something is drawn.
  Gleisplan.reset(QSize(w, h), toQColor(settings_.BackColor));
  mem.reset(QSize(w, h), Qt::white);
  OldWidth = w;
  OldHeight = h;
  trk.clear();
  ActiveBorder.clear();
  ink_.clear();
  applyDrawingMode();
  resetZoom();
  return true;
}

void PlanPicture::applyDrawingMode() {
  const bool whenShown = qint64(OldWidth) * OldHeight > kDrawnAtOnce;
  Gleisplan.setRenderer(whenShown ? this : nullptr, kPictureBudget);
}

void PlanPicture::resizePlan(int width, int height) {
  const int w = std::max(1, width);
  const int h = std::max(1, height);
  if (w == OldWidth && h == OldHeight) return;
  Gleisplan.resize(QSize(w, h));
  mem.reset(QSize(w, h), Qt::white);
  OldWidth = w;
  OldHeight = h;
  // The zoom steps stay: the scale extents exceed the new standard extents by the same offset.
  ScaleWidth = OldWidth + ZoomOffset;
  ScaleHeight = OldHeight + ZoomOffset;
  ZoomX = OldWidth / ScaleWidth;
  ZoomY = OldHeight / ScaleHeight;
  applyDrawingMode();
  host_->zoomChanged();
}

void PlanPicture::drawAtFactor(double factor) {
  const double z = std::clamp(factor, 1e-6, 1.0);
  ZoomX = ZoomY = z;
  ScaleWidth = OldWidth / z;
  ScaleHeight = OldHeight / z;
  DrawAllTracks(false);
}

QString PlanPicture::labelText(const QString& libraryName, const QString& bestNr) {
  return libraryName.trimmed().left(2).toLower() + bestNr;
}

void PlanPicture::ensureHitImage(int index) {
  if (index < 0) return;
  if (int(trk.size()) <= index) trk.resize(size_t(index) + 1);
  trk[size_t(index)].order = index;
}

bool PlanPicture::beginDrawing() {
  if (drawing_) {
    redrawPending_ = true;
    return false;
  }
  drawing_ = true;
  return true;
}

void PlanPicture::endDrawing() { drawing_ = false; }

void PlanPicture::drawLabel(PainterTarget& target, const PlacedTrackView& t, bool Loch) {
  const TrackHitImage& image = trk[size_t(t.Index)];
  const QString text = labelText(t.libraryName, t.def->BestNr);
  target.setScale(ZoomX, ZoomY);
  target.setFont(kTextFontFamily, 8 * ZoomX, true);
  const QSizeF size = target.textSize(text);
  const double w = double(t.Winkel) * kDegToRad;
  const double x = image.rect.left() + image.rect.width() / 2.0 - size.width() / 2.0 - std::sin(w) * 19.6;
  const double y = image.rect.top() + image.rect.height() / 2.0 - size.height() / 2.0 - std::cos(w) * 19.6;
  ColorRef color = kLabelColor;
  if (t.Color != kNoOverrideColor) color = t.Color;
  if (Loch) color = kWhite;
  target.setColor(color);
  target.text(x, y, text);
}

void PlanPicture::placeHitImage(int index, const PlacedTrackView& t, float X, float Y) {
  ensureHitImage(index);
  TrackHitImage& image = trk[size_t(index)];
  image.visible = true;
  // Where the lines are (every pass, the bed pass too, so that the label follows them); without
  // lines the image only moves to the track's origin.
  if (t.def)
    if (const auto box = hitBox(*t.def, X, Y, t.Winkel)) {
      image.rect = *box;
      return;
    }
  image.rect.moveTo(pixelCoordinate(std::round(double(X))), pixelCoordinate(std::round(double(Y))));
}

QRect PlanPicture::inkBox(const PlacedTrackView& t, float X, float Y, bool label) const {
  const TrackDef& def = *t.def;
  const double zx = ZoomX == 0 ? 1 : ZoomX, zy = ZoomY == 0 ? 1 : ZoomY;
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  const auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  const PointRotation turn(t.Winkel);
  if (def.HatLinien) {
    const int last = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
    for (int i = 0; i <= last; ++i) {
      const GleisLinie& l = def.Linien[size_t(i)];
      const QPointF a = turn(l.X1, l.Y1), b = turn(l.X2, l.Y2);
      add((a.x() + X) * zx, (a.y() + Y) * zy);
      add((b.x() + X) * zx, (b.y() + Y) * zy);
    }
  }
  if (def.HatBogen) {
    const int last = std::min<int>(def.AnzahlBogen, int(def.Bogen.size()) - 1);
    for (int i = 0; i <= last; ++i) {
      const GleisBogen& g = def.Bogen[size_t(i)];
      const QPointF c = turn(g.X, g.Y);
      const double r = std::fabs(double(g.Radius));
      add((c.x() + X - r) * zx, (c.y() + Y - r) * zy);
      add((c.x() + X + r) * zx, (c.y() + Y + r) * zy);
    }
  }
  if (label && !trk.empty() && t.Index >= 0 && t.Index < int(trk.size())) {
    // The label is centred 19.6 units from the centre of the hit image; its text is never wider
    // than a font height per character.
    const QRectF hit = trk[size_t(t.Index)].rect;
    const double font = std::ceil(8 * zx * kPixelsPerPoint) + 1;
    const double reach = 19.6 * std::max(zx, zy) + (2 + t.def->BestNr.size()) * font + 2 * font;
    add(hit.center().x() * zx - reach, hit.center().y() * zy - reach);
    add(hit.center().x() * zx + reach, hit.center().y() * zy + reach);
  }
  if (!(minX <= maxX)) return {};
  // Pens reach half their width beyond a line, square caps as far again; the bed is 7 × zoom wide.
  const double pen = wholePixels(7 * zx) + 4;
  return QRect(QPoint(boxCoordinate(std::floor(minX - pen)), boxCoordinate(std::floor(minY - pen))),
               QPoint(boxCoordinate(std::ceil(maxX + pen)), boxCoordinate(std::ceil(maxY + pen))));
}

QRect PlanPicture::inkBoxOf(int index, const PlacedTrackView& t, bool label) {
  if (!t.def) return {};
  if (int(ink_.size()) <= index) ink_.resize(size_t(index) + 1);
  InkEntry& e = ink_[size_t(index)];
  if (e.def != t.def || e.x != t.PosX || e.y != t.PosY || e.winkel != t.Winkel || e.zoomX != ZoomX ||
      e.zoomY != ZoomY || e.label != label || label) {
    e = InkEntry{t.def, t.PosX, t.PosY, t.Winkel, ZoomX, ZoomY, label, inkBox(t, t.PosX, t.PosY, label)};
  }
  return e.box;
}

void PlanPicture::drawTrackOn(TiledPicture::Painter& painter, int index, float X, float Y, DrawPass pass,
                              bool label) {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  placeHitImage(index, t, X, Y);
  if (!t.def) return;
  const bool withLabel = label && settings_.DrawText;
  const QRect box = X == t.PosX && Y == t.PosY ? inkBoxOf(index, t, withLabel) : inkBox(t, X, Y, withLabel);
  painter.paint(box, [&](QPainter& p) {
    PainterTarget target(p);
    DrawTrackDefArgs args;
    args.x = X;
    args.y = Y;
    args.angle = t.Winkel;
    args.trackNumber = index + 1;
    args.Loch = pass.Loch;
    args.Bett = pass.Bett;
    args.overrideColour = pass.ownColours ? kNoOverrideColor : t.Color;
    // With heights shown, a steep track not otherwise coloured is drawn in the warning colour.
    if (!pass.ownColours && t.Color == kNoOverrideColor && t.steep && settings_.ShowHeights)
      args.overrideColour = settings_.ColorSteil;
    args.tunnel = t.Tunnel;
    DrawTrackDef(*t.def, target, args, context());
    if (withLabel) drawLabel(target, t, pass.Loch);
  });
}

QString PlanPicture::toolTip(int index) const {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return {};
  const PlacedTrackView t = tracks_->track(index);
  return t.def ? GleisBeschreibung(*t.def).trimmed() : QString();
}

void PlanPicture::Draw(int index, float X, float Y, DrawPass pass) {
  catchUp();
  if (!beginDrawing()) return;
  {
    TiledPicture::Painter painter(drawingImage());
    // Labels go onto the plan picture on screen, and onto mem while printing or exporting;
    // drag pictures (mem without print mode) get none.
    drawTrackOn(painter, index, X, Y, pass, DrawToMem == PrintMode);
  }
  endDrawing();
  host_->pictureChanged({});
}

void PlanPicture::DrawMe(int index, bool Bett) {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  Draw(index, t.PosX, t.PosY, {.Bett = Bett});
}

void PlanPicture::DrawLoch(int index) {
  if (!tracks_ || index < 0 || index > tracks_->CountTracks()) return;
  const PlacedTrackView t = tracks_->track(index);
  const bool beds = settings_.GraphicDetails == 2;
  Draw(index, t.PosX, t.PosY, {.Loch = true, .Bett = beds});
  // The white bed covers the rails but not every corner of a turned end sleeper: the elements
  // themselves are erased as well.
  if (beds) Draw(index, t.PosX, t.PosY, {.Loch = true});
}

void PlanPicture::clearPicture() {
  if (DrawToMem) return;
  if (held_ > 0) {
    heldClear_ = true;
    heldRedraw_ = false;  // cleared after it: the redraw would not be seen
    return;
  }
  Gleisplan.clear(toQColor(settings_.BackColor));
}

void PlanPicture::releaseRedraws() {
  if (held_ > 0 && --held_ == 0) catchUp();
}

void PlanPicture::catchUp() {
  // Off-screen drawing leaves the plan picture alone: what is due there can wait.
  if (DrawToMem || (!heldClear_ && !heldRedraw_)) return;
  const int held = std::exchange(held_, 0);
  const bool redraw = std::exchange(heldRedraw_, false);
  heldClear_ = false;
  if (redraw)
    DrawAllTracks(false);
  else
    clearPicture();
  held_ = held;
}

void PlanPicture::setRasterLayer(TiledPicture& image) {
  if (ZoomX == 0) ZoomX = 1;
  if (ZoomY == 0) ZoomY = 1;
  // A spacing below one plan unit would never end: it means no raster.
  if (settings_.Raster && settings_.RasterAbstand >= 1)
    image.setRaster(RasterLayer{settings_.RasterAbstand, ZoomX, ZoomY, rasterPixel()});
}

void PlanPicture::drawBaseboardOn(TiledPicture::Painter& painter) {
  if (!baseboard_) return;
  // Each line with its own box: a long edge never needs a scratch image the size of the board.
  const BaseboardOutline o = baseboardOutline(*baseboard_);
  const auto draw = [&](const QRectF& planBox, const std::function<void(PainterTarget&)>& what) {
    const QRectF px(planBox.left() * ZoomX, planBox.top() * ZoomY, planBox.width() * ZoomX, planBox.height() * ZoomY);
    const QRect box(QPoint(boxCoordinate(std::floor(px.left())) - 3, boxCoordinate(std::floor(px.top())) - 3),
                    QPoint(boxCoordinate(std::ceil(px.right())) + 3, boxCoordinate(std::ceil(px.bottom())) + 3));
    painter.paint(box, [&](QPainter& p) {
      PainterTarget target(p);
      what(target);
    });
  };
  for (const QLineF& l : o.lines) {
    draw(QRectF(l.p1(), l.p2()).normalized(), [&](PainterTarget& target) {
      BaseboardOutline single;
      single.lines = {l};
      drawBaseboardOutline(single, target, ZoomX, ZoomY);
    });
  }
  if (o.circle && o.radius > 0) {
    const QRectF box(o.centre.x() - o.radius, o.centre.y() - o.radius, 2 * o.radius, 2 * o.radius);
    draw(box, [&](PainterTarget& target) {
      BaseboardOutline circle;
      circle.circle = true;
      circle.centre = o.centre;
      circle.radius = o.radius;
      drawBaseboardOutline(circle, target, ZoomX, ZoomY);
    });
  }
}

void PlanPicture::DrawRaster() {
  catchUp();
  TiledPicture& image = drawingImage();
  if (image.isNull()) return;
  setRasterLayer(image);
  TiledPicture::Painter painter(image);
  drawBaseboardOn(painter);
}

void PlanPicture::DrawAllTracks(bool keep) {
  if (held_ > 0 && !keep && !DrawToMem) {
    heldRedraw_ = true;
    heldClear_ = false;  // the redraw clears first
    return;
  }
  catchUp();
  if (drawing_ || fullRedraw_) {
    redrawPending_ = true;
    return;
  }
  fullRedraw_ = true;
  host_->setBusy(true);
  do {
    redrawPending_ = false;
    TiledPicture& image = drawingImage();
    const int last = tracks_ ? tracks_->CountTracks() : -1;
    const bool label = DrawToMem == PrintMode;
    if (image.renderer()) {
      // A large plan: every tile is drawn from the plan when it is needed. The hit images are
      // placed now, as drawing would place them.
      if (!keep) {
        clearPicture();
        setRasterLayer(image);
        for (int i = 0; i <= last; ++i) {
          const PlacedTrackView t = tracks_->track(i);
          placeHitImage(i, t, t.PosX, t.PosY);
        }
        image.markAllDue();
      } else {
        // Over the tiles drawn already; the others take the tracks when they are drawn.
        std::vector<char> drawn(size_t(image.tileCount()));
        for (int i = 0; i < image.tileCount(); ++i) drawn[size_t(i)] = !image.isDue(i);
        drawing_ = true;
        TiledPicture::Painter painter(image, &drawn);
        for (int i = 0; i <= last; ++i) {
          const PlacedTrackView t = tracks_->track(i);
          drawTrackOn(painter, i, t.PosX, t.PosY, {}, label);
        }
        drawing_ = false;
      }
    } else {
      if (!keep) {
        clearPicture();
        DrawRaster();
      }
      const bool beds = settings_.GraphicDetails == 2 && !keep;
      // Beds first, so that no thick bed covers the rails of a track drawn earlier.
      for (int pass = beds ? 0 : 1; pass < 2 && !redrawPending_; ++pass) {
        for (int start = 0; start <= last && !redrawPending_; start += kTracksPerSlice) {
          drawing_ = true;
          {
            TiledPicture::Painter painter(image);
            const int end = std::min(last, start + kTracksPerSlice - 1);
            for (int i = start; i <= end; ++i) {
              const PlacedTrackView t = tracks_->track(i);
              drawTrackOn(painter, i, t.PosX, t.PosY, {.Bett = pass == 0}, label);
            }
          }
          drawing_ = false;
          // A big plan keeps the window answering; a redraw asked for meanwhile starts over.
          if (last >= kTracksPerSlice) host_->processEvents();
        }
      }
    }
    keep = false;
  } while (redrawPending_);
  fullRedraw_ = false;
  host_->pictureChanged({});
  host_->setBusy(false);
}

void PlanPicture::renderTiles(TiledPicture& picture, const std::vector<int>& tiles) {
  std::vector<char> only(size_t(picture.tileCount()));
  QRect region;
  for (int i : tiles) {
    only[size_t(i)] = 1;
    region |= picture.tileRect(i);
  }
  TiledPicture::Painter painter(picture, &only);
  drawBaseboardOn(painter);
  const int last = tracks_ ? tracks_->CountTracks() : -1;
  const bool label = !PrintMode;
  std::vector<int> touching;
  for (int i = 0; i <= last; ++i) {
    const PlacedTrackView t = tracks_->track(i);
    if (inkBoxOf(i, t, label && settings_.DrawText).intersects(region)) touching.push_back(i);
  }
  const bool beds = settings_.GraphicDetails == 2;
  for (int pass = beds ? 0 : 1; pass < 2; ++pass)
    for (int i : touching) {
      const PlacedTrackView t = tracks_->track(i);
      drawTrackOn(painter, i, t.PosX, t.PosY, {.Bett = pass == 0}, label);
    }
}

void PlanPicture::DrawSingleTrack(int index) {
  if (settings_.GraphicDetails == 2) DrawMe(index, true);
  DrawMe(index, false);
  host_->processEvents();
}

void PlanPicture::MarkTrack(int trackIndex, int frameIndex, bool notSelect) {
  if (notSelect || frameIndex < 0 || trackIndex < 0) return;
  if (!tracks_ || trackIndex > tracks_->CountTracks()) return;
  ensureHitImage(trackIndex);
  if (int(ActiveBorder.size()) <= frameIndex) ActiveBorder.resize(size_t(frameIndex) + 1);
  const QRect r = trk[size_t(trackIndex)].rect;
  SelectionFrame& frame = ActiveBorder[size_t(frameIndex)];
  frame.rect = QRect(r.left() - 2, r.top() - 2, r.width() + 4, r.height() + 4);
  frame.visible = settings_.Mark == 0 || settings_.Mark == 2;
  // The selection colour is the editor's to set (before it marks the track); drawing only shows it.
  if (settings_.Mark != 0) DrawSingleTrack(trackIndex);
}

QImage PlanPicture::dragImage(const std::vector<std::int16_t>& tracks, QPointF origin, QSize size, bool bed) {
  const TiledPicture saved = mem;
  const auto savedImages = trk;
  mem.reset(size, Qt::white);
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
  QImage image = mem.toImage();
  mem = saved;
  return image;
}

namespace {
// `rect` of `source` with the pixels of `transparent` left out.
QImage transparentPart(const QImage& source, const QRect& rect, QRgb transparent) {
  QImage part = source.copy(rect).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transparent & 0x00FFFFFF;
  for (int row = 0; row < part.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
    for (int col = 0; col < part.width(); ++col)
      if ((line[col] & 0x00FFFFFF) == key) line[col] = 0;
  }
  return part;
}
}  // namespace

void TranspPic(QImage& destination, const QImage& source, const QRect& rect, int x, int y, QRgb transparent) {
  QPainter painter(&destination);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(QPoint(x, y), transparentPart(source, rect, transparent));
}

void PlanPicture::MovePicTo(int x, int y, const QRect& rect, const QImage& picture) {
  if (picture.isNull()) {
    dialogs_->showMessage(MessageIcon::Error, dialogs_->programTitle(),
                          QStringLiteral("Es ist bedenklich wenig Speicher verfügbar! Bitte schließen Sie andere Programme!"));
    return;
  }
  catchUp();
  if (drawing_ || Gleisplan.isNull()) {
    ReportError(QStringLiteral("MovePicTo"), QStringLiteral("Der Plan wird gerade gezeichnet."));
    return;
  }
  {
    TiledPicture::Painter painter(Gleisplan);
    painter.drawImage(QPoint(x, y), transparentPart(picture, rect, qRgb(255, 255, 255)));
  }
  host_->pictureChanged(QRect(x, y, rect.width(), rect.height()));
}

bool PlanPicture::SetOldZoom() {
  if (host_->isMovingTracks()) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kNotWhileMoving);
    return false;
  }
  resetZoom();
  return true;
}

void PlanPicture::resetZoom() {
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
  ZoomY = OldHeight / (ScaleHeight + step);
  ZoomX = OldWidth / (ScaleWidth + step);
  ScaleHeight += step;
  ScaleWidth += step;
  ZoomOffset = wanted;
  DrawAllTracks(false);
  host_->processEvents();
  for (SelectionFrame& f : ActiveBorder) f.visible = false;
  host_->zoomChanged();
  return true;
}

QRect PlanPicture::tracksRect() const {
  QRect box;
  const int last = tracks_ ? tracks_->CountTracks() : -1;
  for (int i = 0; i <= last && i < int(trk.size()); ++i) box |= trk[size_t(i)].rect;
  return box;
}

QSizeF PlanPicture::GetAbmessungen() const {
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
