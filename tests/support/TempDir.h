#pragma once
// A temporary folder for one test, removed afterwards, with helpers to write files into it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class TempDir {
 public:
  TempDir() { dir_.setAutoRemove(true); }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  // Folder path ending with a separator, as the program keeps folders.
  QString folder() const { return dir_.path() + QLatin1Char('/'); }

  QString write(const QString& name, const QByteArray& bytes) const {
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return p;
  }
  QByteArray read(const QString& name) const {
    QFile f(name.startsWith('/') ? name : file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
};
