// The baseboard dialog on a plan as the program assembles it: an accepted board is drawn into the
// plan picture through the plan's hooks, a refused one leaves the drawn board as it was.

#include <gtest/gtest.h>

#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "support/RecordingDialogs.h"
#include "tools/BaseboardDialogModel.h"
#include "render/PlanToolContext.h"

namespace {

TEST(BaseboardOnThePlan, AnAcceptedBoardIsDrawnARefusedOneChangesNothing) {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  PlanWorkspace workspace{libs, dialogs};
  Plan& plan = workspace.plan();
  PlanPicture& picture = workspace.picture();
  picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  PlanToolContext context;
  context.plan = &plan;
  context.picture = &picture;
  context.dialogs = &dialogs;
  context.hooks = &workspace.hooks();
  const QRgb black = qRgb(0, 0, 0);
  // The outline starts 10 cm (40 plan units) in; a 120 x 80 cm rectangle ends at (520, 360).
  const auto corner = [&](int x, int y) { return picture.Gleisplan.pixel(x, y) == black; };

  BaseboardDialogModel m{plan.Platte};
  m.setEntry(QStringLiteral("Viereck"));
  m.typeField(0, QStringLiteral("120"));
  m.typeField(1, QStringLiteral("80"));
  ASSERT_TRUE(m.press(BaseboardDialogModel::Button::Apply, context));
  EXPECT_TRUE(corner(40, 40));
  EXPECT_TRUE(corner(520, 360));

  // An L whose foot is deeper than the board: refused, the rectangle stays on the plan.
  m.setEntry(QStringLiteral("L-Form"));
  m.typeField(2, QStringLiteral("200"));
  EXPECT_FALSE(m.press(BaseboardDialogModel::Button::Ok, context));
  EXPECT_EQ(plan.Platte.Typ, 2);
  EXPECT_TRUE(corner(520, 360));
}

}  // namespace
