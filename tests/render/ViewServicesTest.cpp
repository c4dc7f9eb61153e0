// Pointer display, distance command, scroll layout and image export.
#include <gtest/gtest.h>

#include <cerrno>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "base/AtomicWrite.h"
#include "RenderFixtures.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"
#include "render/AppendArrow.h"
#include "render/Distance.h"
#include "render/ImageExport.h"
#include "render/PlanPicture.h"
#include "render/PointerPosition.h"
#include "render/Rulers.h"
#include "render/ScrollLayout.h"

using namespace render_fixtures;

TEST(PointerPosition, CentimetresCutToEightCharacters) {
  struct Case {
    double units;
    const char* text;
  } cases[] = {{1234, "308,5 cm"}, {0, "0 cm"}, {2799, "699,7 cm"}, {4, "1 cm"}, {1, "0,25 cm"}, {2798, "699,5 cm"}};
  // Four units make a centimetre, written with a decimal comma: 1234 gives 308,5, and 2799
  // (699,75) shows as 699,7, the last digit dropped rather than rounded.
  for (const Case& c : cases) EXPECT_EQ(pointerPositionText(c.units), QString::fromUtf8(c.text)) << c.units;
  // Picture pixels are divided by the zoom: 100 / 0.5 = 200 and 50 / 0.25 = 200.
  EXPECT_EQ(planPointFromPicture({100, 50}, 0.5, 0.25), QPointF(200, 200));
  // The hit-image point is divided by the zoom, then the offset is added: 10 / 0.5 + 100 = 120 and
  // 10 / 0.5 + 40 = 60.
  EXPECT_EQ(planPointFromHitImage({10, 10}, {100, 40}, 0.5, 0.5), QPointF(120, 60));
}

// The first label of a ruler lies wholly on the ruler: at the plan's start ("0") and after
// scrolling, where a label whose tick is scrolled out must not leave its last digit behind.
TEST(Rulers, FirstLabelIsNotCutAtTheRulersStart) {
  constexpr int kStart = 50;  // the ruler's first pixel in the test image
  struct Case {
    bool horizontal;
    int offset;  // scrolled-out pixels
  } cases[] = {{true, 0}, {true, 248}, {true, 236}, {false, 0}, {false, 248}, {false, 236}};
  for (const Case& c : cases) {
    QImage image(c.horizontal ? QSize(400, kRulerSize) : QSize(kRulerSize, 400), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      if (c.horizontal) {
        p.translate(kStart, 0);
        WriteSkalaH(p, 2800, 1, c.offset);
      } else {
        p.translate(0, kStart);
        WriteSkalaV(p, 2800, 1, c.offset);
      }
    }
    // Ink in the label band (below the horizontal ticks, right of the vertical ones) before and
    // shortly after the ruler's start.
    int before = 0, after = 0;
    for (int along = 0; along < kStart + 30; ++along)
      for (int across = 10; across < (c.horizontal ? 19 : kRulerSize); ++across) {
        const QRgb px = c.horizontal ? image.pixel(along, across) : image.pixel(across, along);
        // Pixels lighter than mid grey count as background.
        if (qGray(px) > 128) continue;
        (along < kStart ? before : after) += 1;
      }
    // The painter was translated by kStart, so any ink before it has bled past the ruler's start.
    EXPECT_EQ(before, 0) << "horizontal " << c.horizontal << " offset " << c.offset;
    EXPECT_GT(after, 0) << "horizontal " << c.horizontal << " offset " << c.offset;
  }
}

// The horizontal ruler's marks are laid out once per drawing; they must look as each mark printed
// on its own, at any zoom and scroll position.
TEST(Rulers, MarksLookAsEachPrintedOnItsOwn) {
  for (const double zoom : {1.0, 0.37, 1.25, 2.0})
    for (const int offset : {0, 3, 1001}) {
      // `printed` is the reference: each mark is drawn alone with the ruler font.
      QImage drawn(900, kRulerSize, QImage::Format_RGB32), printed(drawn.size(), QImage::Format_RGB32);
      drawn.fill(Qt::white);
      printed.fill(Qt::white);
      {
        QPainter p(&drawn);
        WriteSkalaH(p, 2800, zoom, offset);
      }
      {
        QPainter p(&printed);
        p.setFont(rulerFont());
        p.setPen(Qt::black);
        const QFontMetrics fm(p.font());
        for (int x = 0; x <= 2800; x += 4) {
          const double at = x * zoom - offset;
          // Marks outside -40..940 cannot reach the 900-pixel image.
          if (at <= -40 || at >= 940) continue;
          p.drawText(QPointF(at, -2 + fm.ascent()), QStringLiteral("'"));
          if (x % 40 != 0) continue;
          p.drawText(QPointF(at, -5 + fm.ascent()), QStringLiteral("|"));
          // A label whose tick is scrolled out is not drawn; a visible one is centred on its tick
          // but clamped at the left edge.
          if (at < 0) continue;
          const QString label = QString::number(x / 4);
          p.drawText(QPointF(std::max(0.0, at - fm.horizontalAdvance(label) / 2.0), 7 + fm.ascent()), label);
        }
      }
      // Between pixels the edges may differ by a grey level; the marks themselves may not move.
      int worst = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
          worst = std::max(worst, std::abs(qGray(drawn.pixel(x, y)) - qGray(printed.pixel(x, y))));
      EXPECT_LE(worst, 1) << "zoom " << zoom << " offset " << offset;
    }
}

TEST(Distance, ThreeMessages) {
  RecordingDialogs dialogs;
  SimpleTrackStore store;
  const TrackDef def = straightWithSleepers();
  for (int i = 0; i < 3; ++i) store.add(&def, 0, 0, 0);
  store.tracks[0].view.PosX = store.tracks[0].view.PosY = 100;
  store.tracks[1].view.PosX = 400;
  store.tracks[1].view.PosY = 500;
  store.tracks[0].offsets[0] = store.tracks[1].offsets[0] = QPointF(0, 4);
  // Not active gives kMarkFirst; one or three marked tracks give kOnlyTwo; exactly two give the
  // distance.
  ShowDistanz(store, false, {}, dialogs);
  ShowDistanz(store, true, {0}, dialogs);
  ShowDistanz(store, true, {0, 1, 2}, dialogs);
  ShowDistanz(store, true, {0, 1}, dialogs);
  ASSERT_EQ(dialogs.entries.size(), 4u);
  EXPECT_EQ(dialogs.entries[0].text, distance_texts::kMarkFirst);
  EXPECT_EQ(dialogs.entries[1].text, distance_texts::kOnlyTwo);
  EXPECT_EQ(dialogs.entries[2].text, distance_texts::kOnlyTwo);
  // The offsets are equal, so only positions count: 300 and 400 units give 75 and 100 cm, and
  // their 500-unit hypotenuse gives 125 cm.
  EXPECT_EQ(dialogs.entries[3].text,
            QStringLiteral("Der Abstand zwischen den beiden Gleisen beträgt:\nX: 75 cm\nY: 100 cm\nEntfernung:125 cm"));
  for (const auto& e : dialogs.entries) {
    EXPECT_EQ(e.title, QStringLiteral("Ferolin"));
    EXPECT_EQ(e.icon, MessageIcon::Information);
  }
  // section drops the heading line; X and Y keep their quarter-centimetre fractions while
  // Entfernung shows the whole number 1.
  EXPECT_EQ(distanceMessage(0, 0, 1, 2).section('\n', 1), QStringLiteral("X: 0,25 cm\nY: 0,5 cm\nEntfernung:1 cm"));
}

TEST(ScrollLayout, NewPlanScrollsItsFullSizeMinusTheVisiblePart) {
  // Window 1000x800, bars 17 wide, plan 2800x2800, zoom 1, rulers shown.
  ScrollLayoutInput in{1000, 800, 17, 17, 2800, 2800, 1, 1, true};
  ScrollLayout l = ScaleScrollBars(in);
  EXPECT_EQ(l.r, 30);
  // Visible width 1000 - 17 - 30 = 953, so the bar scrolls 2800 - 953 = 1847.
  EXPECT_EQ(l.hMaximum, 2800 - (1000 - 17 - 30));
  EXPECT_EQ(l.vMaximum, 2800 - (800 - 17 - 30));
  EXPECT_EQ(l.hLargeChange, 1000 - 17 - 30);
  EXPECT_EQ(l.vbar, QRect(983, 30, 17, 800 - 17 - 30));
  EXPECT_EQ(l.hbar, QRect(30, 783, 1000 - 17 - 30, 17));
  EXPECT_EQ(l.ecke.topLeft(), QPoint(983, 783));
  EXPECT_EQ(l.skalaH, QRect(30, 0, 2810, 30));
  // Without rulers the picture starts in the corner and the bars span the full edges.
  in.rulers = false;
  l = ScaleScrollBars(in);
  EXPECT_EQ(l.hbar, QRect(0, 783, 983, 17));
  EXPECT_EQ(l.vbar, QRect(983, 0, 17, 783));
  // The picture origin moves by the negated scroll amounts.
  EXPECT_EQ(pictureOrigin(l.r, 5, 7), QPoint(-5, -7));
  // Zoomed out so far that the drawing fits: nothing to scroll.
  in.zoomX = in.zoomY = 0.3;
  l = ScaleScrollBars(in);
  EXPECT_EQ(l.hMaximum, 0);
  // At zoom 0.3 the drawing is 840 wide, within the 983 visible, so hMaximum is 0; 840 exceeds the
  // 783 visible rows by 57.
  EXPECT_EQ(l.vMaximum, 2800 * 0.3 > 783 ? int(2800 * 0.3) - 783 : 0);
}

TEST(ImageExport, NameRule) {
  struct Case {
    const char* chosen;
    const char* ext;
    const char* result;
  } cases[] = {{"plan", ".bmp", "plan.bmp"},
               {"plan.bmp", ".bmp", "plan.bmp"},
               {"plan.BMP", ".bmp", "plan.BMP.bmp"},
               {"plan.jpg", ".jpg", "plan.jpg"},
               {"plan.jpeg", ".jpg", "plan.jpeg.jpg"}};
  // The extension is appended unless the name already ends with it exactly: case counts, and .jpeg
  // is not taken for .jpg.
  for (const Case& c : cases)
    EXPECT_EQ(withExportExtension(QString::fromUtf8(c.chosen), QString::fromUtf8(c.ext)), QString::fromUtf8(c.result));
}

TEST(ImageExport, PlanPictureAtFullSizeAtAnyZoom) {
  TempDir dir;
  RecordingDialogs dialogs;
  PlanPicture picture(dialogs);
  ASSERT_TRUE(picture.createPlan(2800, 2800));
  for (int steps : {0, 3}) {
    // Zooming the view must not change the export, which always comes from Gleisplan at its full
    // 2800x2800.
    for (int i = 0; i < steps; ++i) picture.Zoom(50);
    const QString bmp = dir.path() + QStringLiteral("/plan%1").arg(steps);
    // One answer per save dialog; the returned path has the extension appended.
    dialogs.fileAnswers = {bmp, bmp};
    EXPECT_EQ(exportPlanAsBitmap(picture.Gleisplan, dir.path(), dialogs), bmp + ".bmp");
    EXPECT_EQ(exportPlanAsJpeg(picture.Gleisplan, dir.path(), 90, dialogs), bmp + ".jpg");
    for (const QString& name : {bmp + ".bmp", bmp + ".jpg"}) {
      QImageReader reader(name);
      EXPECT_EQ(reader.size(), QSize(2800, 2800)) << name.toStdString();
    }
  }
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // A cancelled dialog writes nothing.
  dialogs.fileAnswers = {QString()};
  // An empty answer means the dialog was cancelled; the result is empty.
  EXPECT_TRUE(exportPlanAsBitmap(picture.Gleisplan, dir.path(), dialogs).isEmpty());
}

TEST(ImageExport, UnwritableFilesTellTheUser) {
  TempDir dir;
  RecordingDialogs dialogs;
  const QImage img = whiteImage(10, 10);
  const QString missing = dir.path() + QStringLiteral("/no/such/folder/x");
  EXPECT_FALSE(writeJpegFile(img, missing + ".jpg", 90, dialogs));
  EXPECT_FALSE(writeBitmapFile(img, missing + ".bmp", dialogs));
  ASSERT_EQ(dialogs.entries.size(), 2u);
  // With the reason: here the folder that is not there.
  EXPECT_EQ(dialogs.entries[0].text,
            QStringLiteral("Die JPG-Datei konnte nicht gespeichert werden. ") + writeErrorText(ENOENT));
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
  EXPECT_EQ(dialogs.entries[1].text, export_texts::kBitmapFailed + ' ' + writeErrorText(ENOENT));
  EXPECT_EQ(dialogs.entries[1].icon, MessageIcon::Error);
  QString error;
  // The format follows the extension: gif is refused with an error text, while png is written.
  EXPECT_FALSE(writeImageByExtension(img, dir.path() + "/x.gif", 90, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(writeImageByExtension(img, dir.path() + "/x.png", 90, error));
}

TEST(AppendArrow, TrianglesPointTheirWay) {
  const QPointF c(50, 50);
  struct Case {
    ArrowGlyph glyph;
    QPointF tipDirection;
  } cases[] = {{ArrowGlyph::Left, {-1, 0}}, {ArrowGlyph::Right, {1, 0}}, {ArrowGlyph::Up, {0, -1}}, {ArrowGlyph::Down, {0, 1}}};
  for (const Case& k : cases) {
    const QPolygonF t = appendArrowTriangle(c, k.glyph);
    ASSERT_EQ(t.size(), 3);
    // The first point is the tip; a positive dot product with the expected direction means it
    // points that way.
    const QPointF tip = t[0] - c;
    EXPECT_GT(tip.x() * k.tipDirection.x() + tip.y() * k.tipDirection.y(), 0);
    EXPECT_TRUE(appendArrowRect(c).contains(t.boundingRect()));
    // The base lies on the other side of the centre.
    const QPointF base = (t[1] + t[2]) / 2 - c;
    EXPECT_LT(base.x() * k.tipDirection.x() + base.y() * k.tipDirection.y(), 0);
  }
  // 1440 twips make 96 pixels, 15 twips per pixel.
  EXPECT_DOUBLE_EQ(twipsToPixels(1440), 96);
  QImage img = whiteImage(100, 100);
  QPainter p(&img);
  paintAppendArrow(p, c, ArrowGlyph::Right);
  p.end();
  // The triangle is filled, so its centre pixel carries kAppendArrowColor.
  EXPECT_EQ(img.pixel(50, 50), kAppendArrowColor.rgb());
}
