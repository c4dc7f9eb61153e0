/*
 * Formats and parses numbers with a decimal comma. Formatting goes through QString::number and
 * then swaps the separators; rounding fixes the rounding mode around nearbyint; parsing accepts
 * either separator.
 */
#include "base/NumberFormat.h"

#include <cfenv>
#include <cmath>

namespace {
QString general(double value, int digits) {
  QString s = QString::number(value, 'g', digits);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  // A negative zero would otherwise show as "-0".
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}
}  // namespace

QString formatGeneral(float value) { return general(double(value), 7); }
QString formatGeneral(double value) { return general(value, 15); }

double roundOneDecimalHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even unless someone changed it.
  const int mode = std::fegetround();
  // Restoring the caller's mode afterwards keeps the change local. For example, 0.25 scales to
  // 2.5, which rounds to the even 2, so the result is 0.2.
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value * 10.0) / 10.0;
  std::fesetround(mode);
  return r;
}

std::optional<double> parseDecimal(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}
