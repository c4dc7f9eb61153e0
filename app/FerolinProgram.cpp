#include "app/FerolinProgram.h"

#include "app/SettingsMapping.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLibraryInfo>
#include <exception>

#include "app/PlanFileType.h"
#include "app/SystemInfo.h"
#include "base/ErrorSink.h"
#include "base/ProgramLayout.h"
#include "libraries/ErrorTexts.h"
#include "libraries/Spuren.h"
#include "base/UserDialogs.h"

namespace {
QString withSeparator(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}  // namespace

StartupEnvironment StartupEnvironment::current() {
  StartupEnvironment env;
  env.appPath = ProgramLayout::current().programFolder;
  env.jpegPluginPath = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqjpeg.so");
  // The plugin's file is enough where it lies: listing the writers loads every image plugin,
  // which start-up would pay for at every run. Qt builds with JPEG elsewhere are asked.
  env.jpegWriterAvailable = [plugin = env.jpegPluginPath] {
    return QFileInfo(plugin).isFile() || QImageWriter::supportedImageFormats().contains("jpeg");
  };
  env.programFile = QCoreApplication::applicationFilePath();
  // Only what differs is rewritten, and the desktop's caches are refreshed without waiting. An
  // installed package has told the desktop already.
  env.registerFileType = [](const QString& program, const QString& iconFile) {
    if (!systemHasFileType(planFileType(program, iconFile))) RegisterFileType(program, iconFile);
  };
  return env;
}

FerolinProgram::FerolinProgram(StartupEnvironment environment, UserDialogs& dialogs, StartupObserver* observer)
    : Libraries(dialogs, observer), environment_(std::move(environment)), dialogs_(&dialogs), observer_(observer) {
  environment_.appPath = withSeparator(environment_.appPath);
  Settings = defaultSettings(environment_.appPath);
}

QString FerolinProgram::versionText() {
  return QStringLiteral("Version %1.%2.%3").arg(FEROLIN_VERSION_MAJOR).arg(FEROLIN_VERSION_MINOR).arg(FEROLIN_VERSION_PATCH);
}

bool FerolinProgram::checkRequiredFile(bool present, const QString& path) {
  if (!present) dialogs_->showMessage(MessageIcon::Error, dialogs_->programTitle(), ErrorText(2, path));
  return present;
}

FerolinProgram::StartOutcome FerolinProgram::ProgInitialize() {
  bool failed = false;
  // An unexpected failure of one step is reported; the next step still runs.
  auto step = [&failed](const auto& body) {
    try {
      body();
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("ProgInitialize"), QString::fromLocal8Bit(e.what()));
      failed = true;
    }
  };

  if (observer_) {
    observer_->setVersionText(versionText());
    observer_->processEvents();
  }

  const bool jpeg = environment_.jpegWriterAvailable ? environment_.jpegWriterAvailable() : true;
  if (!checkRequiredFile(jpeg, environment_.jpegPluginPath)) return StartOutcome::Ended;
  const QString icon = environment_.appPath + QStringLiteral("Data/fileicon.ico");
  if (!checkRequiredFile(QFileInfo(icon).isFile(), icon)) return StartOutcome::Ended;

  step([&] { QFile::remove(environment_.appPath + QStringLiteral("Log.txt")); });
  step([&] {
    LoadSettings(Settings, environment_.appPath, environment_.settingsFile);
    Settings.LastPath = dialogStartFolder(Settings.LastPath, environment_.appPath);
  });
  step([&] {
    if (environment_.registerFileType) environment_.registerFileType(environment_.programFile, icon);
  });
  step([&] {
    Libraries.reset();
    InitSpuren();
    OSName = GetOS();
  });
  const ProgramLayout layout = ProgramLayout::ofProgramFolder(environment_.appPath);
  step([&] {
    Settings.BiblioPath = effectiveLibraryFolder(Settings.BiblioPath, environment_.appPath);
    Libraries.BibliosPresent = false;
    // Installed, the user's own library folder is made at the first start: the options and
    // "Bibliothek hinzufügen" expect the library folder to exist.
    if (layout.installed && sameFolder(Settings.BiblioPath, layout.libraryFolder)) QDir().mkpath(Settings.BiblioPath);
  });
  step([&] {
    Libraries.BiblioPath = withSeparator(Settings.BiblioPath);
    Libraries.SystemBiblioPath = layout.systemLibrariesBeside(Libraries.BiblioPath);
    if (!Libraries.BiblioPath.isEmpty()) Libraries.LoadAllBiblios();
  });
  step([&] { ApplyColors(Settings, Colors); });
  return failed ? StartOutcome::Failed : StartOutcome::Ready;
}

bool FerolinProgram::saveSettings() {
  QString reason;
  if (!SaveSettings(Settings, environment_.appPath, environment_.settingsFile, &reason)) {
    // A full disk or a read-only folder is no fault of the program: a warning with the reason, as
    // a plan that cannot be saved gets, not an error report.
    dialogs_->showMessage(MessageIcon::Warning, kProgramTitle, settingsNotSavedText(reason));
    return false;
  }
  return true;
}
