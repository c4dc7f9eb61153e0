#pragma once
// The key filter of every numeric input box.

// Digits, backspace (8), enter (13), "," and "." pass, "." turned into ","; "-" (45) only when
// negative values are allowed. Every other key is swallowed: the result is 0.
int FilterNumberKey(int KeyAscii, bool AllowMinus);
