#pragma once
// Numbers at the user interface: German format (decimal comma, no grouping) whatever the locale.

#include <QString>
#include <optional>

// General format of a 32-bit float: at most seven significant digits, no trailing zeros.
QString formatGeneral(float value);
// General format of a double: at most fifteen significant digits, no trailing zeros.
QString formatGeneral(double value);
// Rounds to one decimal place, halves (as the binary value holds them) to the even neighbour.
double roundOneDecimalHalfEven(double value);
// Parses a number typed with "," or "." as the decimal separator; surrounding blanks allowed.
std::optional<double> parseDecimal(const QString& text);
