/*
 * Checks the Windows-1252 conversion: all 256 bytes decode and encode back unchanged, high bytes
 * map to their characters, a character outside the code page becomes '?' and clears the ok flag,
 * and fixed-width output cuts or pads with spaces.
 */
#include <gtest/gtest.h>

#include "libraries/Cp1252.h"

TEST(Cp1252, EveryByteDecodesAndEncodesBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  bool ok = false;
  EXPECT_EQ(encodeCp1252(decodeCp1252(all), &ok), all);
  EXPECT_TRUE(ok);
}

TEST(Cp1252, MapsTheHighRangeAndRejectsOutsiders) {
  EXPECT_EQ(decodeCp1252(QByteArray("\x80\xe4\x9f", 3)), QString::fromUtf8("€äŸ"));
  bool ok = true;
  EXPECT_EQ(encodeCp1252(QString::fromUtf8("a\u4e2db"), &ok), QByteArray("a?b"));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(isCp1252(QString::fromUtf8("\u4e2d")));
}

TEST(Cp1252, FixedWidthCutsAndFills) {
  EXPECT_EQ(fixedWidthCp1252(QStringLiteral("ab"), 5), QByteArray("ab   "));
  EXPECT_EQ(fixedWidthCp1252(QStringLiteral("abcdefg"), 5), QByteArray("abcde"));
}
