/*
 * Splits a command's operands into positional words and option values in one left-to-right pass,
 * stopping at the first error.
 */
#include "base/CommandOperands.h"

CommandOperands parseCommandOperands(const QStringList& operands, const QStringList& valueOptions,
                                     const QStringList& flags) {
  CommandOperands o;
  for (int i = 0; i < operands.size(); ++i) {
    const QString& a = operands[i];
    if (valueOptions.contains(a)) {
      if (i + 1 >= operands.size()) {
        o.error = "Nach " + a + " fehlt ein Wert.";
        return o;
      }
      // Which of two values was meant cannot be told; neither is taken.
      if (o.options.contains(a)) {
        o.error = a + " ist doppelt angegeben.";
        return o;
      }
      // The value is the next operand even if it starts with "--"; ++i skips it.
      o.options.insert(a, operands[++i]);
    } else if (flags.contains(a)) {
      o.options.insert(a, QString());
    } else if (a.startsWith(QLatin1String("--"))) {
      o.error = "Unbekannte Option " + a;
      return o;
    } else {
      // Unlisted single-dash words such as "-x" land here as positional.
      o.positional << a;
    }
  }
  return o;
}
