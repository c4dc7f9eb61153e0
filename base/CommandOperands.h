#pragma once
// The operands of a batch command: "--option VALUE" pairs split off, the rest kept in order.
// Shared by every batch command of both programs, so they all read their command line alike.

#include <QMap>
#include <QString>
#include <QStringList>

struct CommandOperands {
  QStringList positional;
  QMap<QString, QString> options;
  QString error;  // empty when the operands were understood
};

// `valueOptions` are the options that take a value. An option without its value, one given twice,
// or an unknown "--" word sets `error` (in German) and stops the reading.
CommandOperands parseCommandOperands(const QStringList& operands, const QStringList& valueOptions);
