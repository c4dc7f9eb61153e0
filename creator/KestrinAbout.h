#pragma once
// Kestrin's about box ("Info zum Kestrin") without widgets.

#include <QString>
#include <QStringList>

class UserDialogs;

class KestrinAboutModel {
 public:
  static inline const QString kTitle = QStringLiteral("Info zum Kestrin");
  static inline const QString kProgram = QStringLiteral("Kestrin");
  static inline const QString kVersion = QStringLiteral("Version 1.1");
  static inline const QString kText1 = QStringLiteral(
      "Mit diesem Program kann man Gleisbibliotheken erstellen, die dann mit dem Ferolin 1.1.x benutzt werden können.");
  static inline const QString kText2 =
      QStringLiteral("Der Kestrin ist ein Teil des Ferolin's, d.h. beide werden gemeinsam ausgeliefert.");
  static inline const QString kNoSystemInfo = QStringLiteral("Systeminformationen sind momentan nicht verfügbar");

  // The system information programs tried, in this order, on PATH.
  static const QStringList& systemInfoPrograms();

  explicit KestrinAboutModel(UserDialogs& dialogs, bool searchPath = true) : dialogs_(dialogs), searchPath_(searchPath) {}

  bool closed() const { return closed_; }
  void ok() { closed_ = true; }
  // "&Systeminfo...": starts the first program found, detached; none: a message. Returns what was started.
  QString systemInfo();

 private:
  UserDialogs& dialogs_;
  bool searchPath_;
  bool closed_ = false;
};
