/*
 * Opens the shell's modal windows either as Qt dialogs over the context's parent or, when the
 * context has a script, as script modals that take the following script lines. Each entry point
 * builds its model from the context, runs the window until it ends and then returns. In a script,
 * options and tips hand each line to their command runner until the shared closed flag is set,
 * while about and properties only print their lines. Missing settings, libraries or dialogs make
 * options, tips and properties return without showing anything.
 */
#include "app/ui/ShellWindows.h"

#include <algorithm>

#include "app/AppSettings.h"
#include "app/OptionsModel.h"
#include "app/SettingsMapping.h"
#include "app/ShellWindowScripts.h"
#include "app/TipsModel.h"
#include "app/TrackPropertiesModel.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/OptionsDialog.h"
#include "app/ui/TipsDialog.h"
#include "app/ui/TrackPropertiesDialog.h"
#include "base/ScriptLines.h"
#include "libraries/LibrarySet.h"

namespace {
// A script's output lines; a context without a printer prints nothing.
ScriptPrinter printerOf(const ShellWindowContext& c) {
  // Wrapping an empty printer in a no-op lets callers call print without checking it first.
  return c.print ? c.print : ScriptPrinter([](const QString&) {});
}

// A script window that only prints what it shows and closes at once.
void printAndClose(ShellWindowContext& c, const QString& caption, const QStringList& lines) {
  // Every line is answered with kNotAWindowCommand and the done check always returns true, which
  // matches a window that closes at once; the lines are printed only after runModal returns.
  c.script->runModal(caption, [](const QString&, const QStringList&) { return kNotAWindowCommand; }, [] { return true; });
  const ScriptPrinter print = printerOf(c);
  for (const QString& line : lines) print(line);
}

}  // namespace

void showOptions(ShellWindowContext& c, int tab) {
  if (!c.settings || !c.dialogs) return;
  OptionsModel model(*c.settings, c.libraries);
  // A tab past the last becomes the last one, and a negative tab becomes 0.
  model.tab = std::clamp(tab, 0, int(OptionsModel::tabNames().size()) - 1);
  OptionsTarget target{c.settings, c.libraries, c.dialogs, c.plan, c.appPath, c.settingsApplied};
  if (c.script) {
    // Passed by reference to runOptionsCommand and read by the done check.
    bool closed = false;
    const ScriptPrinter print = printerOf(c);
    c.script->runModal(
        QStringLiteral("Optionen ") + OptionsModel::tabNames()[model.tab],
        [&](const QString& name, const QStringList& args) {
          return runOptionsCommand(model, target, name, args, print, closed);
        },
        [&] { return closed; });
    return;
  }
  // The dialog works on the same model and target as the script path.
  OptionsDialog dialog(model, target, c.parent);
  dialog.exec();
}

void showTips(ShellWindowContext& c) {
  if (!c.settings) return;
  TipsModel model(*c.settings);
  if (c.script) {
    bool closed = false;
    bool shown = false;
    const ScriptPrinter print = printerOf(c);
    c.script->runModal(
        QStringLiteral("Tips für die Bedienung"),
        [&](const QString& name, const QStringList& args) {
          return runTipsCommand(model, *c.settings, name, args, print, closed);
        },
        [&] {
          // The window is asked first right after it opened: it prints the tip it opened with.
          if (!shown) print(tipLine(model));
          // shown limits the opening tip to a single print, however often the check runs.
          shown = true;
          return closed;
        });
    return;
  }
  TipsDialog dialog(model, *c.settings, c.parent);
  dialog.exec();
}

void showAbout(ShellWindowContext& c) {
  if (c.script) {
    printAndClose(c, QStringLiteral("Über Ferolin"), aboutLines());
    return;
  }
  AboutDialog dialog(c.parent);
  dialog.exec();
}

void showTrackProperties(ShellWindowContext& c, const Plan& plan, int track) {
  if (!c.libraries || !c.dialogs) return;
  const TrackProperties properties = trackPropertiesOf(plan, *c.libraries, track, *c.dialogs);
  if (c.script) {
    printAndClose(c, QStringLiteral("Eigenschaften"), trackPropertiesLines(properties));
    return;
  }
  // Without settings the preview falls back to default display settings.
  const DisplaySettings display = c.settings ? displaySettingsOf(*c.settings) : DisplaySettings{};
  TrackPropertiesDialog dialog(properties, &c.libraries->TrackDefs, display, c.parent);
  dialog.exec();
}
