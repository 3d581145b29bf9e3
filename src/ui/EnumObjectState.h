#pragma once
// The states of a pop-up (BaseUI): Initial when created, Loading at once afterwards (and again
// when the pop-up manager hands over the parameters), Ready one frame later, Closing when it is
// released. None and Disabled are never entered.

enum class EnumObjectState {
  None = 0,
  Initial = 1,
  Loading = 2,
  Ready = 3,
  Disabled = 4,
  Closing = 5,
};

// The declared name ("Ready").
constexpr const char* Name(EnumObjectState state) {
  switch (state) {
    case EnumObjectState::None:
      return "None";
    case EnumObjectState::Initial:
      return "Initial";
    case EnumObjectState::Loading:
      return "Loading";
    case EnumObjectState::Ready:
      return "Ready";
    case EnumObjectState::Disabled:
      return "Disabled";
    case EnumObjectState::Closing:
      return "Closing";
  }
  return "?";
}
