#pragma once
// The undo labels by their old code numbers: the steps of placing by click (1), appending (22)
// and moving (5), and the labels the other steps reuse.

#include <QString>
#include <array>
#include <cstdint>

namespace UndoList {
inline constexpr std::uint8_t kPlace = 1;
inline constexpr std::uint8_t kMove = 5;
inline constexpr std::uint8_t kAppend = 22;
extern const std::array<QString, 23> UndoLabels;
inline const QString kCaptionPrefix = QStringLiteral("Rückgängig: ");
}  // namespace UndoList
