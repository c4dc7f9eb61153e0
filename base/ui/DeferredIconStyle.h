#pragma once
// The application's style with its standard icons read when they are first drawn.
//
// The toolbar, the menu bar and sub-windows ask the style for their icons when they are made
// (the overflow arrows, the sub-window menu). Reading the first of those image files loads every
// image plugin of the system, so start-up paid for icons that mostly never show.

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle {
 public:
  // `base` (owned) or, when null, the platform's default style.
  explicit DeferredIconStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
