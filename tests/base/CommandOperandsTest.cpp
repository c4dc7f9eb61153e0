// The batch commands' operand reader: values split off, positional order kept, and the three
// ways a command line is wrong.

#include "base/CommandOperands.h"

#include <gtest/gtest.h>

namespace {

// An option from the value list takes the following operand as its value; other operands stay
// positional in their order, and options not given are absent from the map.
TEST(CommandOperands, SplitsValuesAndKeepsTheRestInOrder) {
  const CommandOperands o = parseCommandOperands({"a.glp", "--out", "b.glp", "c"}, {"--out", "--library-dir"});
  EXPECT_TRUE(o.error.isEmpty());
  EXPECT_EQ(o.positional, QStringList({"a.glp", "c"}));
  EXPECT_EQ(o.options.value("--out"), QStringLiteral("b.glp"));
  EXPECT_FALSE(o.options.contains("--library-dir"));
}

// Flags from the third list take no value, so "a.csv" after --quiet stays positional; a repeated
// flag is accepted, unlike a repeated --out.
TEST(CommandOperands, FlagsStandAloneAndMaySeeAValueAfterThem) {
  const CommandOperands o = parseCommandOperands({"--quiet", "a.csv", "--out", "b", "--quiet"}, {"--out"}, {"--quiet"});
  EXPECT_TRUE(o.error.isEmpty());
  EXPECT_TRUE(o.options.contains("--quiet"));
  EXPECT_EQ(o.positional, QStringList({"a.csv"}));
  EXPECT_EQ(o.options.value("--out"), QStringLiteral("b"));
  // The same flag fails when it is not in this command's flag list.
  EXPECT_FALSE(parseCommandOperands({"--quiet"}, {"--out"}).error.isEmpty());  // not a flag of this command
}

TEST(CommandOperands, WrongCommandLines) {
  struct Case {
    QStringList operands;
    const char* error;
  };
  const Case cases[] = {
      {{"a.glp", "--out"}, "Nach --out fehlt ein Wert."},
      {{"--out", "b", "--out", "c"}, "--out ist doppelt angegeben."},
      {{"a.glp", "--outt", "b"}, "Unbekannte Option --outt"},
  };
  // Each wrong line yields exactly one message: a value missing at the end, a valued option given
  // twice, or an unknown option (a misspelling is not matched to a near name).
  for (const Case& c : cases)
    EXPECT_EQ(parseCommandOperands(c.operands, {"--out"}).error, QString::fromUtf8(c.error)) << c.error;
}

}  // namespace
