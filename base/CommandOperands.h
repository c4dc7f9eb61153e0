#pragma once
// The operands of a batch command: "--option VALUE" pairs and "--flag" words split off, the rest
// kept in order.
// Shared by every batch command of both programs, so they all read their command line alike.

#include <QMap>
#include <QString>
#include <QStringList>

struct CommandOperands {
  QStringList positional;
  QMap<QString, QString> options;  // a flag given is there with an empty value
  QString error;  // empty when the operands were understood
};

// `valueOptions` are the options that take a value, `flags` those that stand alone (given twice,
// a flag is simply set). An option without its value, one given twice, or an unknown "--" word
// sets `error` (in German) and stops the reading.
CommandOperands parseCommandOperands(const QStringList& operands, const QStringList& valueOptions,
                                     const QStringList& flags = {});
