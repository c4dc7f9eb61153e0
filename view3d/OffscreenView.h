#pragma once
// The 3D scene drawn without a window: an off-screen surface, a compatibility-profile context and
// a framebuffer object with a depth buffer. Batch runs (which have only a QGuiApplication) and
// scripts use it; the window's GL widget draws the same scene with the same renderer.

#include <QImage>
#include <QSize>
#include <QString>
#include <QSurfaceFormat>
#include <memory>

class OGLPicture;

// What the 3D view asks of a context: RGBA, a depth buffer, the compatibility profile, double
// buffering (for the window).
QSurfaceFormat view3dFormat();

// The message for a context that cannot draw the scene: its format has no compatibility profile or
// no depth buffer (or no legacy functions); empty when it will do.
QString unsuitableFormat(const QSurfaceFormat& format);

class OffscreenView {
 public:
  OffscreenView();
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  // Makes the surface, the context and a framebuffer of `size`. Returns the message of the first
  // step that failed (pixel format, creating, activating), empty when the view can draw.
  QString open(QSize size);
  bool isOpen() const;
  // Draws `picture` (Draw) and reads the frame back; a null image when the view is not open.
  QImage render(const OGLPicture& picture);
  // The same on a surface of `size` (the framebuffer follows the control's size).
  QImage render(const OGLPicture& picture, QSize size);
  QSize size() const { return size_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  QSize size_;
};

// Whether a context for the 3D view can be made and made current on this display: the message of
// the first step that failed, empty when it can. The window asks before it makes its GL widget.
QString probeContext();
