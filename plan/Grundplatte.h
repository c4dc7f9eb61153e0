#pragma once
// The baseboard outline of a plan: shape code and up to six lengths in centimetres.

#include <cstdint>

struct Grundplatte {
  // 0 none, 2 rectangle, 3 circle, 4 L-form, 5 U-form; 1 and codes above 5 draw nothing.
  std::uint8_t Typ = 0;
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;

  void ClearGP() { *this = Grundplatte{}; }
  bool operator==(const Grundplatte&) const = default;
};
