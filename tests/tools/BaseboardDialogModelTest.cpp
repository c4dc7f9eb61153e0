// The baseboard dialog's model: what it opens with, which boxes each shape uses, the check, and
// what "Ü&bernehmen" and "OK" do to the plan.

#include <gtest/gtest.h>

#include "tools/BaseboardDialogModel.h"
#include "tools/ToolFixture.h"

namespace {

using Button = BaseboardDialogModel::Button;
using toolfixtures::board;

struct OpenCase {
  Grundplatte stored;
  const char* state;
};

class BaseboardOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(BaseboardOpening, ShowsTheStoredBoard) {
  EXPECT_EQ(BaseboardDialogModel(GetParam().stored).stateLine(), QString::fromUtf8(GetParam().state));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseboardOpening,
    ::testing::Values(
        OpenCase{board(0, 0), "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-"},
        OpenCase{board(2, 120, 80.5f), "BASEBOARD form=Viereck a=120 b=80,5 c=0 d=0 e=0 f=0 enabled=ab"},
        OpenCase{board(3, 400), "BASEBOARD form=Kreis a=400 b=0 c=0 d=0 e=0 f=0 enabled=a"},
        OpenCase{board(4, 200, 300, 50, 100), "BASEBOARD form=L-Form a=200 b=300 c=50 d=100 e=0 f=0 enabled=abcd"},
        OpenCase{board(5, 1, 2, 3, 4, 5, 6), "BASEBOARD form=U-Form a=1 b=2 c=3 d=4 e=5 f=6 enabled=abcdef"},
        // Type 1 draws nothing: the list shows "keine" with the lengths as stored.
        OpenCase{board(1, 7, 8), "BASEBOARD form=keine a=7 b=8 c=0 d=0 e=0 f=0 enabled=-"},
        // Types above 5: "keine" and the boxes keep "0".
        OpenCase{board(6, 7, 8), "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-"},
        OpenCase{board(255, 7, 8), "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-"}));

TEST(BaseboardShapes, EachShapeEnablesExactlyItsBoxes) {
  BaseboardDialogModel m{Grundplatte{}};
  const char* expected[] = {"", "ab", "a", "abcd", "abcdef"};
  for (int entry = 0; entry < 5; ++entry) {
    m.setEntry(entry);
    EXPECT_EQ(m.enabledLetters(), QString::fromLatin1(expected[entry])) << entry;
    for (int field = 0; field < BaseboardDialogModel::kFields; ++field)
      EXPECT_EQ(m.isEnabled(field), m.enabledLetters().contains(BaseboardDialogModel::letterOf(field)));
  }
  // "Kreis" after "U-Form" leaves only a.
  ASSERT_TRUE(m.setEntry(QStringLiteral("U-Form")));
  ASSERT_TRUE(m.setEntry(QStringLiteral("Kreis")));
  EXPECT_EQ(m.enabledLetters(), QStringLiteral("a"));
  EXPECT_FALSE(m.setEntry(QStringLiteral("Dreieck")));
  EXPECT_EQ(m.entryName(), QStringLiteral("Kreis"));
}

TEST(BaseboardFields, TypedTextGoesThroughTheNumberKeyFilter) {
  BaseboardDialogModel m{board(2, 120, 80)};
  m.typeField(0, QStringLiteral("-12.5x"));
  EXPECT_EQ(m.fieldText(0), QStringLiteral("12,5"));  // no minus, "." becomes ",", letters swallowed
  m.typeField(1, QStringLiteral("9\b7"));
  EXPECT_EQ(m.fieldText(1), QStringLiteral("7"));  // backspace removes the last character
  m.typeField(1, QString());
  EXPECT_EQ(m.fieldText(1), QString());
}

TEST(BaseboardRecord, ReadsTheBoxesAndKeepsWhatCannotBeRead) {
  const Grundplatte stored = board(2, 120, 80, 1, 2, 3, 4);
  BaseboardDialogModel m{stored};
  m.setEntry(QStringLiteral("L-Form"));
  m.typeField(0, QStringLiteral("150,5"));
  m.typeField(1, QString());                       // empty: b stays 80
  m.typeField(2, QStringLiteral(",,"));            // no number: c stays 1
  m.typeField(3, QString(60, QLatin1Char('9')));   // beyond a float: d stays 2
  const Grundplatte g = m.record(stored);
  EXPECT_EQ(g.Typ, 4);
  EXPECT_FLOAT_EQ(g.a, 150.5f);
  EXPECT_FLOAT_EQ(g.b, 80);
  EXPECT_FLOAT_EQ(g.c, 1);
  EXPECT_FLOAT_EQ(g.d, 2);
  // "keine" stores type 0, also for a record of type 1.
  BaseboardDialogModel none{board(1, 5)};
  EXPECT_EQ(none.record(board(1, 5)).Typ, 0);
}

struct CheckCase {
  Grundplatte board;
  bool tooLarge;
  QString failure;
  char focus;  // 0: none
};

class BaseboardCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BaseboardCheck, WarnsAndRefusesAsTheShapeRequires) {
  const CheckCase& c = GetParam();
  const BaseboardDialogModel::Check r = BaseboardDialogModel::check(c.board);
  EXPECT_EQ(r.tooLarge, c.tooLarge);
  EXPECT_EQ(r.failure, c.failure);
  EXPECT_EQ(r.focusField, c.focus ? BaseboardDialogModel::fieldOf(QChar(c.focus)) : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseboardCheck,
    ::testing::Values(
        CheckCase{board(2, 690, 690), false, {}, 0}, CheckCase{board(2, 690.5f, 10), true, {}, 0},
        CheckCase{board(2, 10, 700), true, {}, 0},
        // Zero and very large lengths pass apart from the warning.
        CheckCase{board(2, 0, 0), false, {}, 0},
        CheckCase{board(3, 345), false, {}, 0}, CheckCase{board(3, 400), true, {}, 0},
        CheckCase{board(4, 200, 300, 200, 300), false, {}, 0},
        CheckCase{board(4, 200, 300, 201, 300), false, BaseboardDialogModel::kCAboveA, 'c'},
        CheckCase{board(4, 200, 300, 201, 301), false, BaseboardDialogModel::kCAboveA, 'c'},  // c first
        CheckCase{board(4, 200, 300, 50, 301), false, BaseboardDialogModel::kDAboveB, 'd'},
        CheckCase{board(4, 800, 300, 900, 10), true, BaseboardDialogModel::kCAboveA, 'c'},  // warned, then refused
        CheckCase{board(5, 200, 300, 50, 80, 100, 80), false, {}, 0},
        CheckCase{board(5, 200, 300, 700, 80, 100, 80), true, BaseboardDialogModel::kCPlusEAboveB, 'e'},
        // d deeper than the right leg but not than the left one passes, as the plan loader keeps it;
        // deeper than both is refused.
        CheckCase{board(5, 200, 300, 50, 81, 100, 80), false, {}, 0},
        CheckCase{board(5, 200, 300, 50, 200, 100, 80), false, {}, 0},
        CheckCase{board(5, 200, 300, 50, 201, 100, 80), false, BaseboardDialogModel::kDAboveF, 'd'},
        CheckCase{board(5, 100, 300, 50, 201, 100, 200), false, BaseboardDialogModel::kDAboveF, 'd'},
        CheckCase{board(5, 100, 300, 50, 150, 100, 200), false, {}, 0},  // a <= f: d up to f
        CheckCase{board(5, 100, 300, 50, 80, 251, 100), false, BaseboardDialogModel::kCPlusEAboveB, 'e'},
        CheckCase{board(0, 9999), false, {}, 0}, CheckCase{board(1, 9999), false, {}, 0}));

struct PressCase {
  const char* name;
  Grundplatte stored;
  Button button;
  bool changeBoard;      // type a new length into a before pressing
  bool accepted;
  bool markedChanged;
};

class BaseboardPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(BaseboardPress, StoresOnlyAcceptedBoardsAndMarksThePlan) {
  const PressCase& c = GetParam();
  toolfixtures::ToolPlan t;
  t.plan.Platte = c.stored;
  BaseboardDialogModel m{c.stored};
  if (c.changeBoard) m.typeField(0, QStringLiteral("150"));
  EXPECT_EQ(m.press(c.button, t.context), c.accepted);
  EXPECT_EQ(t.plan.ChangeSinceLastSave, c.markedChanged);
  if (c.accepted) {
    EXPECT_EQ(t.plan.Platte, m.record(c.stored));
    EXPECT_EQ(t.hooks.redraws, 1);
  } else {
    EXPECT_EQ(t.plan.Platte, c.stored);  // the previous board stays
    EXPECT_EQ(t.hooks.redraws, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseboardPress,
    ::testing::Values(PressCase{"OkUnchangedStillMarks", board(2, 120, 80), Button::Ok, false, true, true},
                      PressCase{"ApplyUnchangedDoesNotMark", board(2, 120, 80), Button::Apply, false, true, false},
                      PressCase{"ApplyChangedMarks", board(2, 120, 80), Button::Apply, true, true, true},
                      PressCase{"OkChangedMarks", board(3, 100), Button::Ok, true, true, true},
                      // c = 180 > a = 150: refused, the plan keeps its L.
                      PressCase{"RefusedOkKeepsTheBoard", board(4, 200, 300, 180, 10), Button::Ok, true, false, false},
                      PressCase{"RefusedApplyKeepsTheBoard", board(5, 200, 300, 50, 210, 100, 80), Button::Apply,
                                false, false, false},
                      // A board as a plan file may bring it (d between f and a) goes through unchanged.
                      PressCase{"LoadedDeepOpeningReapplies", board(5, 200, 300, 50, 90, 100, 80), Button::Ok,
                                false, true, true}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST(BaseboardPress, ARefusalTellsTheUserAndNamesTheBoxToFocus) {
  toolfixtures::ToolPlan t;
  const Grundplatte stored = board(2, 120, 80);
  t.plan.Platte = stored;
  BaseboardDialogModel m{stored};
  m.setEntry(QStringLiteral("L-Form"));
  m.typeField(0, QStringLiteral("800"));
  m.typeField(2, QStringLiteral("900"));
  EXPECT_FALSE(m.press(Button::Ok, t.context));
  ASSERT_EQ(t.dialogs.entries.size(), 2u);
  EXPECT_EQ(t.dialogs.entries[0].title, QStringLiteral("Warnung"));
  EXPECT_EQ(t.dialogs.entries[0].text, BaseboardDialogModel::kTooLarge);
  EXPECT_EQ(t.dialogs.entries[1].icon, MessageIcon::Information);
  EXPECT_EQ(t.dialogs.entries[1].title, QStringLiteral("Ferolin"));
  EXPECT_EQ(t.dialogs.entries[1].text, BaseboardDialogModel::kCAboveA);
  EXPECT_EQ(m.focusField(), 2);
  EXPECT_EQ(t.plan.Platte, stored);
  // Corrected values go through; the focus request is gone.
  m.typeField(2, QStringLiteral("100"));
  EXPECT_TRUE(m.press(Button::Apply, t.context));
  EXPECT_EQ(m.focusField(), -1);
  EXPECT_EQ(t.plan.Platte.Typ, 4);
}

TEST(BaseboardPress, ALargeCircleIsWarnedAboutAndStored) {
  toolfixtures::ToolPlan t;
  BaseboardDialogModel m{Grundplatte{}};
  m.setEntry(QStringLiteral("Kreis"));
  m.typeField(0, QStringLiteral("400"));
  EXPECT_TRUE(m.press(Button::Ok, t.context));
  EXPECT_EQ(t.dialogs.messages(), QStringList{BaseboardDialogModel::kTooLarge});
  EXPECT_EQ(t.plan.Platte.Typ, 3);
  EXPECT_FLOAT_EQ(t.plan.Platte.a, 400);
}

}  // namespace
