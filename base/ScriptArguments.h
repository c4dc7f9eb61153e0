#pragma once
// Reading the arguments of a script line, for the headless scripts of both programs. A word that
// is no number, is not finite or lies outside the command's range stops the script with an error
// text, so no command sees a value it cannot take (a float cast of 1e300, an index past a list).

#include <QString>

namespace scriptargs {

// A number (decimal point or comma) within [lo, hi]. Empty on success; else the error text
// "<what> <lo> bis <hi> erwartet: <word>".
QString readNumber(const QString& word, double lo, double hi, const QString& what, double& out);
// A whole number within [lo, hi]; same error text.
QString readWhole(const QString& word, long long lo, long long hi, const QString& what, int& out);
// 0, 1, true or false.
QString readFlag(const QString& word, const QString& what, bool& out);

}  // namespace scriptargs
