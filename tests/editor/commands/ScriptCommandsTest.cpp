// The headless script commands of the editing commands.

#include "CommandFixture.h"
#include "editor/commands/ScriptCommands.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class ScriptCommandsTest : public CommandTest {
 protected:
  ScriptDialogs scriptDialogs;
  // The track kind that "position" lays; an empty ChosenTrack leaves it nothing to lay.
  ChosenTrack chosen{0, Curve};
  ScriptOutcome run(const QString& line) {
    // Splitting on single spaces with SkipEmptyParts means repeated spaces give no empty
    // arguments.
    return runScriptCommand(c, scriptDialogs, chosen, line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
  }
};

TEST_F(ScriptCommandsTest, UnknownCommandsAndBadArgumentsAreReported) {
  // An unknown verb is reported through known rather than error.
  EXPECT_FALSE(run("click 1 2").known);
  EXPECT_FALSE(run("rotate").error.isEmpty());
  EXPECT_FALSE(run("rotate abc").error.isEmpty());
  EXPECT_FALSE(run("tunnel maybe").error.isEmpty());
  EXPECT_FALSE(run("contextmenu 5 5").error.isEmpty());  // nothing there
  // An undo with an empty history is still a valid command and gives no error.
  EXPECT_TRUE(run("undo").error.isEmpty());
}

TEST_F(ScriptCommandsTest, PositionRotateDialogAndMovePlanTypeThroughTheirDialogs) {
  ASSERT_TRUE(run("position 25 12.5 30").error.isEmpty());
  ASSERT_EQ(plan.Trackanzahl(), 1);
  // The script's 25 and 12.5 land at 100 and 50 plan units, a factor of 4.
  EXPECT_NEAR(pointAt(0, 0).x(), 100, 1e-3);
  EXPECT_NEAR(pointAt(0, 0).y(), 50, 1e-3);
  EXPECT_EQ(scriptDialogs.position.x.text(), "25");
  ASSERT_TRUE(run("rotatedialog -1x5 5").error.isEmpty());  // the filter leaves "15"
  // The track was laid at 30 degrees, and the 15 left by the filter brings it to 45.
  EXPECT_EQ(track(0).Winkel, 45);
  EXPECT_EQ(state.options.LastMP, 5);
  EXPECT_EQ(scriptDialogs.rotate->angle.text(), "15");
  const float x = track(0).PosX;
  ASSERT_TRUE(run("moveplan -10 2,5").error.isEmpty());
  // An x of -10 moves the plan by -40 units, the same factor of 4 as for position.
  EXPECT_FLOAT_EQ(track(0).PosX, x - 40);
}

TEST_F(ScriptCommandsTest, MessagesInsteadOfDialogsWhenTheyCannotOpen) {
  chosen = ChosenTrack{};
  run("moveplan 1 1");
  run("position 1 1 0");
  // The messages come in command order: moveplan on an empty plan, then position with no chosen
  // track.
  EXPECT_EQ(messages(), QStringList({kNoTracksYet, kNothingToLay}));
}

TEST_F(ScriptCommandsTest, ContextMenuAndEditMenuPrintTheirStates) {
  const int a = place(Straight, 100, 100);
  const int t = append(a, 1, Turnout);
  // The point 150,105 lies on the turnout appended at a's end 1, so that turnout becomes the
  // selected track.
  const auto menu = run("contextmenu 150 105");
  ASSERT_TRUE(menu.error.isEmpty());
  EXPECT_EQ(state.sel.SelectTrack, t);
  EXPECT_TRUE(menu.output.contains(QStringLiteral("&Anschlüsse tauschen an")));
  EXPECT_TRUE(menu.output.contains(QStringLiteral("&Einfügen aus")));
  run("tunnel on");
  EXPECT_TRUE(track(t).Tunnel);
  const auto edit = run("menu");
  EXPECT_TRUE(edit.output.contains(QStringLiteral("&Im Tunnel an [x]")));
  // The last output line is the undo entry, here the caption of the append.
  EXPECT_EQ(edit.output.back(), QStringLiteral("undo=Rückgängig: Gleis anfügen"));
}

}  // namespace
