// The style that reads its standard icons when they are first drawn.
#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <memory>

#include "base/ui/DeferredIconStyle.h"

namespace {

// Fusion, counting how often it is asked for a standard icon.
class CountingStyle : public QProxyStyle {
 public:
  CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    ++asked;
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  mutable int asked = 0;
};

QImage pictureOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

}  // namespace

TEST(DeferredIconStyle, AsksItsStyleOnceWhenTheIconIsFirstDrawnAndDrawsWhatItWouldHave) {
  auto* counting = new CountingStyle;
  DeferredIconStyle style(counting);
  // The option's direction reaches the style: right to left turns the overflow arrow round.
  QStyleOption rightToLeft;
  rightToLeft.direction = Qt::RightToLeft;
  const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft);
  EXPECT_EQ(counting->asked, 0);
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(counting->asked, 1);

  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  EXPECT_EQ(pictureOf(icon), pictureOf(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)));
  EXPECT_NE(pictureOf(icon), pictureOf(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
  EXPECT_EQ(counting->asked, 1);
}

TEST(DeferredIconStyle, AWidgetGoneBeforeTheFirstDrawingIsNotAskedAbout) {
  auto* counting = new CountingStyle;
  DeferredIconStyle style(counting);
  auto widget = std::make_unique<QWidget>();
  const QIcon icon = style.standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, widget.get());
  widget.reset();
  EXPECT_FALSE(pictureOf(icon).isNull());
  EXPECT_EQ(counting->asked, 1);
}
