// The shell's tool commands before their rooms fill them in, and the settings the tools share
// with the shell's settings record.

#include <gtest/gtest.h>

#include "app/PlanTools.h"
#include "app/SettingsMapping.h"
#include "tests/support/RecordingDialogs.h"

namespace {

// Each listed command of the placeholder set, run with a context that holds only the dialogs, must
// show exactly one information message with the program's title and the not-available text. The
// recorder is cleared before every command, so each count starts at zero.
TEST(PlanTools, ACommandNotBuiltYetSaysSo) {
  RecordingDialogs dialogs;
  PlanToolContext context;
  context.dialogs = &dialogs;
  const PlanTools tools = placeholderPlanTools();
  for (const PlanTools::Command& command : {tools.printPreview, tools.printWithDialog, tools.printAtOnce, tools.view3d,
                                            tools.baseboard, tools.partsList, tools.countTracks, tools.area,
                                            tools.fileProperties}) {
    dialogs.clear();
    command(context);
    ASSERT_EQ(dialogs.entries.size(), 1u);
    EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
    EXPECT_EQ(dialogs.entries[0].text, QStringLiteral("Diese Funktion ist noch nicht verfügbar."));
  }
}

// A round trip through the shared fields. Every boolean is flipped and the path is changed, so a
// field that storePlanToolSettings did not write back would read back with its old value and fail
// the check below.
TEST(PlanTools, SettingsTheToolsChangeReachTheSettingsRecord) {
  AppSettings s = defaultSettings(QStringLiteral("/opt/ferolin/"));
  PlanToolSettings t = planToolSettingsOf(s);
  // The copy starts from the settings record's own values, checked here on the path.
  EXPECT_EQ(t.LastPath, s.LastPath);
  t.DrawRasterP = !t.DrawRasterP;
  t.DrawSchwellenP = !t.DrawSchwellenP;
  t.DrawBettP = !t.DrawBettP;
  t.DrawBestP = !t.DrawBestP;
  t.Header = !t.Header;
  t.ShowGP = !t.ShowGP;
  t.LastPath = QStringLiteral("/home/plans/");
  storePlanToolSettings(s, t);
  const PlanToolSettings back = planToolSettingsOf(s);
  EXPECT_EQ(back.DrawRasterP, t.DrawRasterP);
  EXPECT_EQ(back.DrawSchwellenP, t.DrawSchwellenP);
  EXPECT_EQ(back.DrawBettP, t.DrawBettP);
  EXPECT_EQ(back.DrawBestP, t.DrawBestP);
  EXPECT_EQ(back.Header, t.Header);
  EXPECT_EQ(back.ShowGP, t.ShowGP);
  EXPECT_EQ(back.LastPath, t.LastPath);
}

}  // namespace
