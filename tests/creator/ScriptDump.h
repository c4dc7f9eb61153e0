#pragma once
// Reading what `kestrin --script` printed: the last `dump` line, and a value in it by a path of
// keys and array indices ("frame/Gleis/Hersteller:", "records/1/Typ").

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

inline QJsonObject lastDump(const QByteArray& out) {
  QJsonObject dump;
  for (const QByteArray& line : out.split('\n'))
    if (line.startsWith('{')) dump = QJsonDocument::fromJson(line).object();
  return dump;
}

inline QJsonValue at(QJsonValue v, const QString& path) {
  for (const QString& part : path.split(QLatin1Char('/'))) {
    bool isIndex = false;
    const int index = part.toInt(&isIndex);
    v = isIndex && v.isArray() ? v.toArray().at(index) : v.toObject().value(part);
  }
  return v;
}
