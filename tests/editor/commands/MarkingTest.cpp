// Marking a selected track: the editor sets the selection colour, the picture frames and shows it.

#include "CommandFixture.h"

using namespace cmdfixtures;

namespace {
// Scans every pixel for the exact RGB of the colour and stops at the first match.
bool shows(const QImage& image, ColorRef colour) {
  const QRgb want = toQColor(colour).rgb();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == want) return true;
  return false;
}
}  // namespace

// Mark 0 shows only a frame, 1 only the selection colour and 2 both. Clearing sets the colour back
// to -1, and the selection colour vanishes from the picture. Each case uses a fresh world, so no
// mark leaks between cases.
TEST(Marking, TheEditorColoursByTheMarkSettingAndClearingGivesTheColourBack) {
  struct Case {
    std::uint8_t mark;
    bool frame, colour;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.mark));
    EditorWorld w;
    w.picture.settings().Mark = k.mark;
    const int t = w.place(Straight, 100, 100);
    const ColorRef select = w.picture.settings().ColorSelect;
    editcmd::markTrack(w.c, t, 0);
    ASSERT_FALSE(w.picture.ActiveBorder.empty());
    EXPECT_EQ(w.picture.ActiveBorder[0].visible, k.frame);
    EXPECT_EQ(w.plan.Tracks[0].Color == std::int32_t(select), k.colour);
    EXPECT_EQ(shows(w.picture.Gleisplan.toImage(), select), k.colour);
    editcmd::clearSelectionDisplay(w.c);
    EXPECT_EQ(w.plan.Tracks[0].Color, -1);
    EXPECT_FALSE(shows(w.picture.Gleisplan.toImage(), select));
  }
  // Nothing to mark: no colour, no frame.
  EditorWorld w;
  w.picture.settings().Mark = 2;
  // The world holds no track, so neither index 0 nor -1 names one and no frame is made.
  editcmd::markTrack(w.c, 0, 0);
  editcmd::markTrack(w.c, -1, 0);
  EXPECT_TRUE(w.picture.ActiveBorder.empty());
}
