/*
 * Wraps the application's style so each standardIcon call returns at once a QIcon whose engine
 * only records the request: which icon, the option and the widget. The wrapped style's
 * standardIcon runs the first time that icon is painted, measured, asked for its sizes or checked
 * for null, and the engine keeps the result for every later call.
 */
#include "base/ui/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace {

// Stands in for one standard icon and asks the style for the real one on first use.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option, const QWidget* widget)
      : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {
    // Styles read only the general part of the option (its direction) for standard icons.
    if (option) option_ = *option;
    // option_ always exists, so this flag is what lets a null option reach the style as null.
    hasOption_ = option != nullptr;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The scale goes to QIcon::pixmap as the device pixel ratio.
    return real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return real().availableSizes(mode, state);
  }
  bool isNull() override { return real().isNull(); }
  QString iconName() override { return real().name(); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  // The copy carries loaded_ and the icon, so a clone of a loaded engine does not ask the style
  // again.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& real() {
    if (!loaded_) {
      // Set before asking: when the style is gone the icon stays null and is never asked for
      // again.
      loaded_ = true;
      if (style_) icon_ = style_->standardIcon(which_, hasOption_ ? &option_ : nullptr, widget_.data());
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QStyleOption option_;
  bool hasOption_ = false;
  QPointer<QWidget> widget_;
  bool loaded_ = false;
  QIcon icon_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // baseStyle(), not this style, answers the engine; asking this style would only hand back
  // another deferred icon.
  return QIcon(new DeferredIconEngine(baseStyle(), icon, option, widget));
}
