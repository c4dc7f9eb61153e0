#pragma once
// The shell's own modal windows: the options, the tip of the day, the about box and the
// properties of one placed track. Each entry function does the whole command: on screen a modal
// dialog over `parent`, in a script (`script` set) the window takes the following script lines.

#include <QString>
#include <functional>

struct AppSettings;
class LibrarySet;
class Plan;
class QWidget;
class ScriptModal;
class UserDialogs;

struct ShellWindowContext {
  QWidget* parent = nullptr;  // the main window; null in scripts
  ScriptModal* script = nullptr;
  std::function<void(const QString&)> print{};  // a script's output line; empty in the program
  AppSettings* settings = nullptr;            // read, and written by what the windows apply
  LibrarySet* libraries = nullptr;
  UserDialogs* dialogs = nullptr;
  QString appPath{};  // the program folder, ending with "/"
  Plan* plan = nullptr;  // the open plan (its author follows the options); null without a plan window
  // After the options were applied to `settings`: the shell refreshes the colour table and the
  // "Text" toolbar button, hands the settings to the plan workspace and redraws the plan with
  // clearing (old sleepers or raster lines must not remain).
  std::function<void()> settingsApplied{};
};

// "Optionen", opened on tab `tab` (0 to 3, in the order the tabs stand).
void showOptions(ShellWindowContext& context, int tab);
// "Tips für die Bedienung": at start-up when enabled, and "&Tipps anzeigen".
void showTips(ShellWindowContext& context);
// The about box.
void showAbout(ShellWindowContext& context);
// "Eigenschaften" of placed track `track` of `plan`.
void showTrackProperties(ShellWindowContext& context, const Plan& plan, int track);
