// Menu states after selection changes, the context menu of a right click and the tunnel items.

#include "CommandFixture.h"
#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/EditMenus.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class EditMenusTest : public CommandTest {
 protected:
  // Looks up a top-level entry (depth 0) by caption. If no entry matches, it records a failure, so
  // a missing item is not mistaken for a disabled one.
  static bool enabled(const std::vector<MenuEntry>& menu, const QString& caption) {
    for (const MenuEntry& e : menu)
      if (e.caption == caption && e.depth == 0) return e.enabled;
    ADD_FAILURE() << caption.toStdString() << " missing";
    return false;
  }
};

// With no selection, the track items and paste are disabled. A right click selects the clicked
// track as a one-track segment and sets Ignore. After a copy and a cleared selection, paste is
// enabled in both menus (their captions differ only in the accelerator) and copy is disabled
// again.
TEST_F(EditMenusTest, TrackCommandsNeedATrackAndPasteNeedsACopy) {
  const int a = place(Straight, 100, 100);
  RefreshMenu(c);
  for (const char* caption : {"&Kopieren", "&Ausschneiden", "&Löschen", "&Drehen", "Ei&nfügen"})
    EXPECT_FALSE(enabled(editMenuEntries(state), QString::fromUtf8(caption))) << caption;
  prepareContextMenu(c, a);
  for (const char* caption : {"&Kopieren", "&Ausschneiden", "&Löschen"})
    EXPECT_TRUE(enabled(contextMenuEntries(state), QString::fromUtf8(caption))) << caption;
  EXPECT_EQ(state.sel.SegmentTracks, std::vector<std::int16_t>{std::int16_t(a)});
  EXPECT_TRUE(state.sel.Ignore);
  Copy(c);
  clearSelectionDisplay(c);
  dropSelectionList(c);
  state.sel.SelectTrack = kNoTrack;
  RefreshMenu(c);
  EXPECT_TRUE(enabled(editMenuEntries(state), QStringLiteral("Ei&nfügen")));
  EXPECT_TRUE(enabled(contextMenuEntries(state), QStringLiteral("&Einfügen")));
  EXPECT_FALSE(enabled(editMenuEntries(state), QStringLiteral("&Kopieren")));
}

// b already belongs to the selection, so both tracks stay selected instead of the click selecting
// b alone.
TEST_F(EditMenusTest, RightClickInsideASelectionKeepsIt) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 100);
  select({std::int16_t(a), std::int16_t(b)});
  prepareContextMenu(c, b);
  EXPECT_EQ(state.sel.SegmentTracks.size(), 2u);
  EXPECT_EQ(state.sel.SelectTrack, a);  // RefreshMenu takes the selection's first entry
}

// Switching the tunnel on from the menu checks the edit menu's item, and switching it off clears
// the context menu's item, so both items follow one mark. The undo item comes first, captioned
// after the last step. describeMenu writes it on its own line followed by " an".
TEST_F(EditMenusTest, TunnelItemsShareTheirMarkAndTheUndoCaptionIsListed) {
  const int a = place(Straight, 100, 100);
  prepareContextMenu(c, a);
  toggleTunnelFromMenu(c, true);
  EXPECT_TRUE(track(a).Tunnel);
  EXPECT_TRUE(state.menu.tunnelChecked);
  toggleTunnelFromMenu(c, false);
  EXPECT_FALSE(track(a).Tunnel);
  EXPECT_FALSE(state.menu.contextTunnelChecked);
  placeRecorded(Straight, 300, 300);
  const auto edit = editMenuEntries(state);
  EXPECT_EQ(edit.front().caption, QStringLiteral("Rückgängig: Gleis platzieren"));
  EXPECT_TRUE(describeMenu(edit).startsWith(QStringLiteral("Rückgängig: Gleis platzieren an\n")));
}

}  // namespace
