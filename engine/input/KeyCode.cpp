/*
 * Converts between key codes and their names through one table indexed by the enum value, so the
 * table and the enum must stay in the same order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None",    "Escape",   "Return", "KeypadEnter", "Backspace",  "Delete",      "Tab",
    "Space",   "Left",     "Right",  "Up",          "Down",       "Home",        "End",
    "PageUp",  "PageDown", "Insert", "LeftShift",   "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "Alpha0", "Alpha1",      "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",  "Alpha6",   "Alpha7", "Alpha8",      "Alpha9",     "A",           "B",
    "C",       "D",        "E",      "F",           "G",          "H",           "I",
    "J",       "K",        "L",      "M",           "N",          "O",           "P",
    "Q",       "R",        "S",      "T",           "U",          "V",           "W",
    "X",       "Y",        "Z",      "F1",          "F2",         "F3",          "F4",
    "F5",      "F6",       "F7",     "F8",          "F9",         "F10",         "F11",
    "F12",
};
// An array with too few initialisers is padded with empty names at the end, so checking the last
// entry catches a missing name.
static_assert(kNames.back() == "F12", "every KeyCode has a name, in enum order");

// The casts matter because std::tolower is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  int i = int(key);
  if (i < 0 || i >= int(KeyCode::Count)) return kNames[0];
  return kNames[size_t(i)];
}

KeyCode KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    // Works by offset from the start of the range: "7" gives Alpha0 + 7, which is Alpha7. The
    // table has no one-character digit names to find.
    if (std::isdigit(c)) return KeyCode(int(KeyCode::Alpha0) + (c - '0'));
    if (std::isalpha(c)) return KeyCode(int(KeyCode::A) + (std::toupper(c) - 'A'));
  }
  // This alias has no table entry, so the search below would miss it.
  if (EqualNoCase(name, "back")) return KeyCode::Escape;
  for (size_t i = 1; i < kNames.size(); ++i)
    if (EqualNoCase(name, kNames[i])) return KeyCode(int(i));
  return KeyCode::None;
}

}  // namespace engine
