// The script line reader and the printing message interface that both programs' scripts use.

#include "base/ScriptDialogs.h"
#include "base/ScriptLines.h"

#include <gtest/gtest.h>

namespace {

// Checks runScriptLines, which hands a script to a command callback line by line and collects the
// output, and ScriptDialogs, which prints one line per dialog call and answers from fields set
// beforehand. The reader skips comments and blank lines and splits each line into a name and
// arguments. It stops at the first command that returns an error and puts the line number in front
// of it. Unset answers give no, cancel, an empty string or -1.
TEST(ScriptLines, PassesOverCommentsAndStopsAtTheFirstFailingLineWithItsNumber) {
  QByteArray out;
  QStringList seen;
  const BatchResult r = runScriptLines(
      "# a comment\n\n  first a b\nfail x\nnever\n",
      [&](const QString& name, const QStringList& args) {
        seen << name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        out += name.toUtf8() + '\n';
        // A non-empty string is the error; an empty one lets the next line run.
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
  // With no answer set, the question is answered no.
  EXPECT_FALSE(d.askYesNo(MessageIcon::Question, QStringLiteral("Kestrin"), QStringLiteral("Speichern?")));
  d.answer = DialogAnswer::Yes;
  EXPECT_TRUE(d.askYesNo(MessageIcon::Question, QStringLiteral("Kestrin"), QStringLiteral("Speichern?")));
  // Without textAnswer, askText returns no value and prints cancel.
  EXPECT_FALSE(d.askText(QStringLiteral("Name"), QStringLiteral("Neuer Name:"), QStringLiteral("x")).has_value());
  d.announceWindow(QStringLiteral("Gleis(e) drehen"));
  EXPECT_EQ(lines, QStringList({"MESSAGE Kestrin: zwei\\nZeilen", "QUESTION Kestrin: Speichern? -> no",
                                "QUESTION Kestrin: Speichern? -> yes", "INPUT Name: Neuer Name: -> cancel",
                                "DIALOG Gleis(e) drehen"}));
  // shown keeps the message as given, with its real line break, while the printed line escapes it.
  EXPECT_EQ(d.shown, QStringList({"zwei\nZeilen"}));
}

}  // namespace

namespace {

TEST(ScriptDialogs, PrintsChoicesWithTheAnswerTheScriptGaveLast) {
  QStringList lines;
  ScriptDialogs d(QStringLiteral("Ferolin"), [&](const QString& l) { lines << l; });
  // Without fileAnswer the choice returns an empty string and prints cancel.
  EXPECT_EQ(d.chooseSaveFile(QStringLiteral("Speichern"), QStringLiteral("/p/"), QStringLiteral("Pläne (*.glp)")), QString());
  d.fileAnswer = QStringLiteral("/p/mein plan.glp");
  EXPECT_EQ(d.chooseOpenFile(QStringLiteral("Öffnen"), QStringLiteral("/p/"), QStringLiteral("*.glp")),
            QStringLiteral("/p/mein plan.glp"));
  d.folderAnswer = QStringLiteral("/lib/");
  EXPECT_EQ(d.chooseFolder(QStringLiteral("Ordner"), QStringLiteral("/")), QStringLiteral("/lib/"));
  // Without colorAnswer the color choice gives -1.
  EXPECT_EQ(d.chooseColor(QStringLiteral("Farbe"), 255), -1);
  d.colorAnswer = 65280;
  EXPECT_EQ(d.chooseColor(QStringLiteral("Farbe"), 255), 65280);
  d.textAnswer = QStringLiteral("Neu");
  EXPECT_EQ(d.askText(QStringLiteral("Name"), QStringLiteral("Name:"), QString()), QStringLiteral("Neu"));
  // File lines are tab-separated: kind, title, filter, then the start folder, which is printed
  // after the filter though it is passed before it, then the answer.
  EXPECT_EQ(lines, QStringList({"FILE\tsave\tSpeichern\tPläne (*.glp)\t/p/\tcancel",
                                "FILE\topen\tÖffnen\t*.glp\t/p/\t/p/mein plan.glp", "FOLDER\tOrdner\t/\t/lib/",
                                "COLOR\t255\tcancel", "COLOR\t255\t65280", "INPUT Name: Name: -> Neu"}));
  // choicesAsked counts the six calls above, the text input included.
  EXPECT_EQ(d.choicesAsked, 6);
}

}  // namespace
