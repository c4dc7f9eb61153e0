/*
 * Maps one typed key code to the code the numeric box should receive; 0 means the key is dropped.
 */
#include "base/KeyFilter.h"

int FilterNumberKey(int KeyAscii, bool AllowMinus) {
  if (KeyAscii >= '0' && KeyAscii <= '9') return KeyAscii;
  switch (KeyAscii) {
    case 8:
    case 13:
    case ',':
      return KeyAscii;
    case '.':
      return ',';
    case '-':
      return AllowMinus ? KeyAscii : 0;
    default:
      return 0;
  }
}
