// Windows opened by script commands take the following lines until they close, as the program's
// modal dialogs wait for the user.

#include <gtest/gtest.h>

#include "editor/ScriptRunner.h"

namespace {

// "open" shows a window whose commands are "win set X" and "win ok"; after it closes the command
// prints what the window ended with, as a tool continues after its dialog.
ScriptCommandTable windowTable() {
  ScriptCommandTable t = sessionScriptCommands();
  t.push_back({QStringLiteral("open"), QStringLiteral("open"), [](ScriptSession& s, const QStringList&) -> QString {
                 QString value;
                 bool done = false;
                 const bool ok = s.runModal(
                     QStringLiteral("Fenster"),
                     [&](const QString& name, const QStringList& a) -> QString {
                       if (name != QLatin1String("win")) return kNotAWindowCommand;
                       if (a.value(0) == QLatin1String("set")) value = a.value(1);
                       else if (a.value(0) == QLatin1String("ok")) done = true;
                       else return QStringLiteral("unbekannt: ") + a.value(0);
                       return {};
                     },
                     [&] { return done; });
                 s.print(ok ? QStringLiteral("CLOSED ") + value : QStringLiteral("ABANDONED"));
                 return {};
               }});
  return t;
}

struct ModalCase {
  const char* script;
  const char* out;
  const char* error;  // empty: exit 0
};

class ScriptModal : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ScriptModal, WindowTakesTheFollowingLines) {
  const ModalCase& c = GetParam();
  const BatchResult r = runScriptText(QString::fromUtf8(c.script), QString(), windowTable());
  EXPECT_EQ(r.out, QByteArray(c.out));
  EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  EXPECT_EQ(r.exitCode, *c.error ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptModal,
    ::testing::Values(
        // The window's lines run inside the command; the command goes on after the window closed.
        ModalCase{"open\nwin set 7\n# comment\nwin ok\nopen\nwin ok\n", "DIALOG Fenster\nCLOSED 7\nDIALOG Fenster\nCLOSED \n", ""},
        // Questions the window asks are answered while it is open.
        ModalCase{"open\nanswer yes\nwin ok\n", "DIALOG Fenster\nCLOSED \n", ""},
        // A line the window does not know stops the script at its own number.
        ModalCase{"open\nwin set 1\nstate\nwin ok\n", "DIALOG Fenster\nABANDONED\n",
                  "Zeile 3: Das Fenster \"Fenster\" ist offen: state geht hier nicht"},
        ModalCase{"open\nwin kaputt\n", "DIALOG Fenster\nABANDONED\n", "Zeile 2: unbekannt: kaputt"},
        // The script ending with the window open leaves it cancelled.
        ModalCase{"open\nwin set 3\n", "DIALOG Fenster\nABANDONED\n", ""}));

TEST(ScriptToolContext, HandsTheToolsTheSessionsPlanAndPrintsTheirLines) {
  ScriptCommandTable t = sessionScriptCommands();
  t.push_back({QStringLiteral("tool"), QStringLiteral("tool"), [](ScriptSession& s, const QStringList&) -> QString {
                 PlanToolContext c = s.toolContext();
                 if (c.plan != &s.plan() || c.libraries != &s.libraries() || !c.picture || !c.script || c.parent)
                   return QStringLiteral("falscher Kontext");
                 c.settings->Header = false;
                 c.print(QStringLiteral("Kopfzeile=%1").arg(s.toolSettings.Header));
                 return {};
               }});
  const BatchResult r = runScriptText(QStringLiteral("tool\n"), QString(), t);
  EXPECT_EQ(r.error, QString());
  EXPECT_EQ(r.out, QByteArray("Kopfzeile=0\n"));
}

}  // namespace
