#pragma once
// Counter arithmetic for values that come from the player's store (outside input): a sum or
// difference beyond the 32-bit range stops at its limit instead of overflowing.
#include <climits>

inline int SaturatingAdd(int a, int b) {
  int out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT_MAX : INT_MIN;
  return out;
}

inline int SaturatingSub(int a, int b) {
  int out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? INT_MAX : INT_MIN;
  return out;
}
