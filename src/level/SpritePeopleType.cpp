/*
 * Converts animals to names and back through one table indexed by the enum value, so kNames must
 * keep the enum's order.
 */
#include "level/SpritePeopleType.h"

#include <array>

namespace {

constexpr std::array<const char*, 10> kNames = {"cow",   "dog",   "elephant",  "leopard", "penguin",
                                                "hippo", "eagle", "crocodile", "owl",     "sloth"};

}  // namespace

const char* Name(SpritePeopleType v) {
  // A value such as 10 or -1 yields "cow" instead of reading outside the table.
  const int i = int(v);
  return i >= 0 && i < int(kNames.size()) ? kNames[size_t(i)] : "cow";
}

SpritePeopleType SpritePeopleTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return SpritePeopleType(int(i));
  return SpritePeopleType::cow;
}
