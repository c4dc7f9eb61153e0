/*
 * Turns script words into checked values: each function returns an empty string on success or an
 * error text built by rangeError, and writes `out` only when the word passed every test, so a
 * failed word leaves the caller's value as it was.
 */
#include "base/ScriptArguments.h"

#include <cmath>

#include "base/NumberFormat.h"

namespace scriptargs {

namespace {

// Fifteen significant digits in 'g' form, so a bound of 0.1 prints as "0.1" and 1e300 as "1e+300".
QString shown(double v) { return QString::number(v, 'g', 15); }

QString rangeError(const QString& what, double lo, double hi, const QString& word) {
  return what + QLatin1Char(' ') + shown(lo) + QStringLiteral(" bis ") + shown(hi) + QStringLiteral(" erwartet: ") +
         word;
}

}  // namespace

QString readNumber(const QString& word, double lo, double hi, const QString& what, double& out) {
  // parseDecimal also reads "nan" and "inf"; the range test below turns both away.
  const std::optional<double> v = parseDecimal(word);
  // NaN compares false against both bounds, so it is the isfinite test that rejects "nan"; "inf"
  // fails it too, whatever hi is.
  if (!v || !std::isfinite(*v) || *v < lo || *v > hi) return rangeError(what, lo, hi, word);
  out = *v;
  return {};
}

QString readWhole(const QString& word, long long lo, long long hi, const QString& what, int& out) {
  bool ok = false;
  const long long v = word.trimmed().toLongLong(&ok);
  if (!ok || v < lo || v > hi) return rangeError(what, double(lo), double(hi), word);
  // int(v) keeps the value only while lo and hi lie within int's range.
  out = int(v);
  return {};
}

QString readFlag(const QString& word, const QString& what, bool& out) {
  // Lowered first, so "TRUE" and "True" count as true too.
  const QString w = word.toLower();
  if (w == QLatin1String("1") || w == QLatin1String("true")) out = true;
  else if (w == QLatin1String("0") || w == QLatin1String("false")) out = false;
  else return what + QStringLiteral(" 0 oder 1 erwartet: ") + word;
  return {};
}

}  // namespace scriptargs
