#pragma once
// The plan window's retained plan picture and everything drawn into it: the raster, the baseboard,
// the placed tracks with their hit images, labels and selection frames, and the zoom state.
// One plan unit is one pixel at standard size; the picture is plan width × 4 by height × 4 pixels.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <cstdint>
#include <vector>

#include "render/BaseboardOutline.h"
#include "render/DisplaySettings.h"
#include "render/PlacedTracks.h"
#include "render/TrackDrawing.h"

class UserDialogs;
class PainterTarget;

// What the plan picture tells the window around it. Every call may be left empty.
class PlanViewHost {
 public:
  virtual ~PlanViewHost() = default;
  virtual void setBusy(bool /*busy*/) {}
  // Lets pending window events run in the middle of long drawing.
  virtual void processEvents() {}
  // Part of the picture changed (pixels); an empty rectangle means all of it.
  virtual void pictureChanged(const QRect& /*pixels*/) {}
  // The zoom changed: rulers, scroll bars, append arrows follow.
  virtual void zoomChanged() {}
  // The plan window is the active window (`ActiveW`).
  virtual bool isActive() const { return true; }
  // Tracks are being dragged.
  virtual bool isMovingTracks() const { return false; }
};

// One pass over a placed track: the track, or its hole (`Loch`: in the background colour, to take
// it away), its bed (`Bett`), or its lines for the 3D view (`DreiD`). `ownColours` draws the track
// in its class colours, whatever colour the editor gave it (the drag picture).
struct DrawPass {
  bool Loch = false;
  bool Bett = false;
  bool DreiD = false;
  bool ownColours = false;
};

class PlanPicture {
 public:
  static inline const QString kLowMemory =
      QStringLiteral("Es ist bedenklich wenig Speicher verfügbar. Bitte schließen Sie andere Programme!");
  static inline const QString kNotWhileMoving =
      QStringLiteral("Diese Aktion ist während des Verschiebens von Gleisen nicht möglich!");
  static constexpr int kMaxZoomOffset = 1500;
  // Tracks drawn between two chances for pending window events during a full redraw.
  static constexpr int kTracksPerSlice = 500;

  explicit PlanPicture(UserDialogs& dialogs);

  // A plan of width × height plan units (4 per cm): the picture of that many pixels is created,
  // cleared and shown at standard size.
  bool createPlan(int width, int height);

  void setTracks(TrackStore* tracks) { tracks_ = tracks; }
  TrackStore* tracks() const { return tracks_; }
  void setHost(PlanViewHost* host) { host_ = host ? host : &defaultHost_; }
  PlanViewHost& host() const { return *host_; }
  DisplaySettings& settings() { return settings_; }
  const DisplaySettings& settings() const { return settings_; }
  void setSettings(const DisplaySettings& s) { settings_ = s; }
  void setThreeDSink(ThreeDSink* sink) { threeD_ = sink; }
  // The plan's baseboard, drawn under the tracks; nullptr for none.
  void setBaseboard(const Grundplatte* baseboard) { baseboard_ = baseboard; }

  QImage Gleisplan;  // the retained plan picture
  QImage mem;        // off-screen picture for printing, export and drag pictures
  int OldWidth = 0;  // picture size in pixels (= scale extents at standard size)
  int OldHeight = 0;
  double ScaleWidth = 0;  // the picture's scale extents in plan units
  double ScaleHeight = 0;
  double ZoomX = 1;
  double ZoomY = 1;
  int ZoomOffset = 0;
  bool DrawToMem = false;
  bool PrintMode = false;
  std::vector<TrackHitImage> trk;
  std::vector<SelectionFrame> ActiveBorder;

  // Placed tracks.
  void Draw(int index, float X, float Y, DrawPass pass = {});
  void DrawMe(int index, bool Bett);
  void DrawLoch(int index);
  void DrawAllTracks(bool keep);
  void DrawSingleTrack(int index);
  void MarkTrack(int trackIndex, int frameIndex, bool notSelect);
  // The drag picture: `tracks` in their own colours on white (whatever colour the editor gave
  // them), each drawn at its place less `origin` (plan units) into an image of `size` pixels, the
  // bed first when `bed`. The plan picture, the hit images and the tracks stay as they were.
  QImage dragImage(const std::vector<std::int16_t>& tracks, QPointF origin, QSize size, bool bed);
  // Copies `rect` of `picture` onto the plan at (x, y), white left transparent.
  void MovePicTo(int x, int y, const QRect& rect, const QImage& picture);

  // Raster and baseboard.
  void DrawRaster();
  void clearPicture();

  // While held, full redraws and clearing only note that they are due; releasing the last hold
  // does the work once. Start-up builds the empty plan in several steps that would each redraw
  // the whole picture. Any other drawing in between first catches up on what is due.
  void holdRedraws() { ++held_; }
  void releaseRedraws();

  // Zoom: +50 out, -50 in. Returns false when the step was refused or changed nothing.
  bool Zoom(int step);
  bool SetOldZoom();

  // Extents of the laid tracks in plan units (negated scale extents when the plan has no track).
  QSizeF GetAbmessungen() const;
  // The box of the laid tracks' images in plan units; empty when the plan has no track.
  QRect tracksRect() const;

  // Tool tip of a track's hit image: its description, taken when asked for.
  QString toolTip(int index) const;

  // The label text of a placed track: library short name and order number.
  static QString labelText(const QString& libraryName, const QString& bestNr);

 private:
  QImage& drawingImage() { return DrawToMem ? mem : Gleisplan; }
  // Standard size, unconditionally (a new plan resets the zoom even while tracks are dragged).
  void resetZoom();
  void drawTrackOn(PainterTarget& target, PainterTarget* labelTarget, int index, float X, float Y, DrawPass pass);
  void drawLabel(PainterTarget& target, const PlacedTrackView& t, bool Loch);
  void ensureHitImage(int index);
  bool beginDrawing();
  void endDrawing();
  DrawContext context() const { return DrawContext::from(settings_, ZoomX, ZoomY); }

  UserDialogs* dialogs_;
  TrackStore* tracks_ = nullptr;
  PlanViewHost defaultHost_;
  PlanViewHost* host_ = &defaultHost_;
  ThreeDSink* threeD_ = nullptr;
  const Grundplatte* baseboard_ = nullptr;
  DisplaySettings settings_;
  bool drawing_ = false;        // a full redraw holds the picture
  bool fullRedraw_ = false;     // DrawAllTracks is running (it lets events in between slices)
  bool redrawPending_ = false;  // a redraw was asked for while one was running
  int held_ = 0;                // holdRedraws() depth
  bool heldClear_ = false;      // clearing is due when the hold ends
  bool heldRedraw_ = false;     // a full redraw is due when the hold ends
  void catchUp();
};

// Transparent copy: `rect` of `source` onto `destination` at (x, y); pixels of `transparent` stay.
void TranspPic(QImage& destination, const QImage& source, const QRect& rect, int x, int y, QRgb transparent);
