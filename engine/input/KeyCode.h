#pragma once
// Keys the game and the UI read. The back key of a phone is Escape. Back ends translate their
// own key codes into these; the driver names them ("back", "Escape", "A", "Alpha1", "Left").

#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  Escape,  // the back key
  Return,
  KeypadEnter,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count,
};

// Back ends map key ranges by arithmetic: letters, digits and function keys stay contiguous.
static_assert(int(KeyCode::Z) - int(KeyCode::A) == 25);
static_assert(int(KeyCode::Alpha9) - int(KeyCode::Alpha0) == 9);
static_assert(int(KeyCode::F12) - int(KeyCode::F1) == 11);

// The key's name as written in this enum ("Escape", "Alpha1", "F5"); "None" for None and for
// values out of range.
std::string_view KeyCodeName(KeyCode key);
// The key of a name, case-insensitive; "back" also names Escape, and a single letter or digit
// names its key ("a", "7"). None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
