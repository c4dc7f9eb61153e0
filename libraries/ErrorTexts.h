#pragma once
// The numbered ERROR(n) messages, built for one file name.

#include <QString>
#include <array>

inline constexpr int kErrorTextCount = 9;
using ErrorTextTable = std::array<QString, kErrorTextCount + 1>;  // entry 0 unused

// All messages for file name f; entry n starts with "ERROR(n)".
ErrorTextTable BuildErrorTexts(const QString& f);
// One message of the table.
QString ErrorText(int n, const QString& f = QString());
