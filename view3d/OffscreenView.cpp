/*
 * Sets up and drives OpenGL drawing without a window. view3dFormat describes the context that is
 * wanted, and unsuitableFormat rejects a core-profile or ES context. OffscreenView::open makes a
 * surface, a context and a framebuffer with a depth attachment, in that order; render then draws
 * an OGLPicture into the framebuffer and reads it back as an image. probeContext repeats the first
 * steps on a throwaway surface and context to learn whether the display offers the 1.1 functions.
 * Each failure returns one of the view3d_texts messages, and an empty string means success.
 */
#include "view3d/OffscreenView.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include "view3d/OGLPicture.h"
#include "view3d/SceneRenderer.h"

QSurfaceFormat view3dFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setDepthBufferSize(16);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return f;
}

QString unsuitableFormat(const QSurfaceFormat& format) {
  const bool core = format.profile() == QSurfaceFormat::CoreProfile;
  // The check runs on the context's actual format after creation, because it can differ from the
  // format that was requested.
  if (core || format.renderableType() == QSurfaceFormat::OpenGLES) return view3d_texts::kNoPixelFormat;
  return {};
}

struct OffscreenView::Impl {
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  SceneRenderer renderer;
  bool open = false;

  // The depth buffer lives in the framebuffer object; without it the slab and lines would not hide
  // each other.
  bool makeFramebuffer(QSize size) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    // expandedTo keeps a zero or negative size from giving an empty framebuffer. The check also
    // requires that the depth attachment was actually made.
    fbo = std::make_unique<QOpenGLFramebufferObject>(size.expandedTo(QSize(1, 1)), format);
    return fbo->isValid() && fbo->attachment() == QOpenGLFramebufferObject::Depth;
  }

  ~Impl() {
    // The framebuffer is deleted while its context is current, and only after a successful open.
    if (open && context.makeCurrent(&surface)) {
      fbo.reset();
      context.doneCurrent();
    }
  }
};

OffscreenView::OffscreenView() : d(std::make_unique<Impl>()) {}
OffscreenView::~OffscreenView() = default;

bool OffscreenView::isOpen() const { return d->open; }

QString OffscreenView::open(QSize size) {
  // The size is stored before any step, so a failed open still records the size that was asked
  // for.
  size_ = size;
  const QSurfaceFormat format = view3dFormat();
  d->surface.setFormat(format);
  d->surface.create();
  d->context.setFormat(format);
  if (!d->context.create()) return view3d_texts::kNoContext;
  if (const QString bad = unsuitableFormat(d->context.format()); !bad.isEmpty()) return bad;
  if (!d->surface.isValid() || !d->context.makeCurrent(&d->surface)) return view3d_texts::kNoActivation;
  // A failure of either the framebuffer or the renderer drops the framebuffer, releases the
  // context and reports the pixel-format message.
  if (!d->makeFramebuffer(size) || !d->renderer.attach(&d->context)) {
    d->fbo.reset();
    d->context.doneCurrent();
    return view3d_texts::kNoPixelFormat;
  }
  // open is set only here, so after any failure render returns null images and the destructor
  // leaves the context alone.
  d->open = true;
  return {};
}

QImage OffscreenView::render(const OGLPicture& picture) { return render(picture, size_); }

QImage OffscreenView::render(const OGLPicture& picture, QSize size) {
  if (!d->open || !d->context.makeCurrent(&d->surface)) return {};
  // The framebuffer is rebuilt only when the size changes, and size_ follows only when the new
  // framebuffer passes its checks.
  if (size != size_) {
    if (!d->makeFramebuffer(size)) return {};
    size_ = size;
  }
  d->fbo->bind();
  d->renderer.paint(picture, size_);
  // glFinish waits until the drawing has completed, so toImage reads a finished frame.
  d->renderer.functions()->glFinish();
  QImage image = d->fbo->toImage();
  d->fbo->release();
  return image.convertToFormat(QImage::Format_RGB32);
}

QString probeContext() {
  QOffscreenSurface surface;
  surface.setFormat(view3dFormat());
  surface.create();
  QOpenGLContext context;
  context.setFormat(view3dFormat());
  if (!context.create()) return view3d_texts::kNoContext;
  if (const QString bad = unsuitableFormat(context.format()); !bad.isEmpty()) return bad;
  if (!surface.isValid() || !context.makeCurrent(&surface)) return view3d_texts::kNoActivation;
  // The factory returns nullptr when the context cannot supply 1.1 functions. The surface and
  // context are locals and are released when the function returns.
  const bool legacy = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context) != nullptr;
  context.doneCurrent();
  return legacy ? QString() : view3d_texts::kNoPixelFormat;
}
