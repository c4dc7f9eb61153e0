#pragma once
// What Ferolin holds for its whole run (program folder, settings, library set, colours) and the
// start-up steps that fill it, kept free of windows so the order can be checked in tests.

#include <QString>
#include <functional>

#include "app/AppSettings.h"
#include "app/ColorTable.h"
#include "libraries/LibrarySet.h"

class UserDialogs;

// The program's name: the title of its messages and its error reports.
inline const QString kProgramTitle = QStringLiteral("Ferolin");


// What start-up tells the splash and main window; every call may be left empty.
class StartupObserver : public LibraryLoadObserver {
 public:
  virtual void setVersionText(const QString& /*text*/) {}
};

// Where the program runs; tests set up their own.
struct StartupEnvironment {
  QString appPath;       // the program folder (ProgramLayout), ending with "/"
  QString settingsFile;  // empty: the user's store
  // True when images can be exported as JPEG.
  std::function<bool()> jpegWriterAvailable;
  // Named in the message when the JPEG writer is missing.
  QString jpegPluginPath;
  // The program file that opens plan files from the desktop.
  QString programFile;
  // Registers the plan file type (program file, icon file); empty: start-up registers nothing.
  std::function<void(const QString& programFile, const QString& iconFile)> registerFileType;

  // The running program's environment.
  static StartupEnvironment current();
};

class FerolinProgram {
 public:
  enum class StartOutcome {
    Ready,   // the editor may open a plan
    Failed,  // an unexpected failure was reported; the program runs without a new plan
    Ended    // a file the program needs is missing: it must end before any window shows
  };

  FerolinProgram(StartupEnvironment environment, UserDialogs& dialogs, StartupObserver* observer = nullptr);

  // "Version 1.1.9"
  static QString versionText();

  // Everything of start-up before the first plan exists.
  StartOutcome ProgInitialize();
  // Writes the settings back; the windows have put their geometry into Settings before.
  bool saveSettings();

  const QString& AppPath() const { return environment_.appPath; }
  AppSettings Settings;
  LibrarySet Libraries;
  ColorTable Colors{};
  QString OSName;  // kept for error reports

 private:
  bool checkRequiredFile(bool present, const QString& path);

  StartupEnvironment environment_;
  UserDialogs* dialogs_;
  StartupObserver* observer_;
};
