// The script line reader and the printing message interface that both programs' scripts use.

#include "base/ScriptDialogs.h"
#include "base/ScriptLines.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptLines, PassesOverCommentsAndStopsAtTheFirstFailingLineWithItsNumber) {
  QByteArray out;
  QStringList seen;
  const BatchResult r = runScriptLines(
      "# a comment\n\n  first a b\nfail x\nnever\n",
      [&](const QString& name, const QStringList& args) {
        seen << name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        out += name.toUtf8() + '\n';
        return name == QLatin1String("fail") ? QStringLiteral("kaputt: ") + args.value(0) : QString();
      },
      [&] { return out; });
  EXPECT_EQ(seen, QStringList({"first(a,b)", "fail(x)"}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.error, QStringLiteral("Zeile 4: kaputt: x"));
  EXPECT_EQ(r.out, QByteArray("first\nfail\n"));  // what ran is kept
}

TEST(ScriptDialogs, PrintsMessagesQuestionsAndInputsOnOneLine) {
  QStringList lines;
  ScriptDialogs d(QStringLiteral("Kestrin"), [&](const QString& l) { lines << l; });
  d.showMessage(MessageIcon::Information, d.programTitle(), QStringLiteral("zwei\nZeilen"));
  EXPECT_FALSE(d.askYesNo(MessageIcon::Question, QStringLiteral("Kestrin"), QStringLiteral("Speichern?")));
  d.answer = true;
  EXPECT_TRUE(d.askYesNo(MessageIcon::Question, QStringLiteral("Kestrin"), QStringLiteral("Speichern?")));
  EXPECT_FALSE(d.askText(QStringLiteral("Name"), QStringLiteral("Neuer Name:"), QStringLiteral("x")).has_value());
  EXPECT_EQ(lines, QStringList({"MESSAGE Kestrin: zwei\\nZeilen", "QUESTION Kestrin: Speichern? -> no",
                                "QUESTION Kestrin: Speichern? -> yes", "INPUT Name: Neuer Name: -> abgebrochen"}));
  EXPECT_EQ(d.shown, QStringList({"zwei\nZeilen"}));
}

}  // namespace
