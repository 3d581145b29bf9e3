#pragma once
// The state change event of a pop-up: a list of handlers called with (sender, new state, old
// state). A handler is added under an owner key and removed by that key, so an owner can
// detach itself from inside its own call (the pop-up manager does when a pop-up closes).
// Handlers run in the order they were added; one removed during a call is not called after.

#include <functional>
#include <memory>
#include <vector>

#include "ui/EnumObjectState.h"

class BaseUI;

class StateChangedEvent {
 public:
  using Handler =
      std::function<void(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState)>;

  // Adds `handler` under `owner` (an owner may hold several handlers).
  void Add(const void* owner, Handler handler);
  // Removes every handler of `owner`.
  void Remove(const void* owner);
  bool Has(const void* owner) const;
  size_t size() const { return entries_.size(); }

  void Invoke(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState) const;

 private:
  struct Entry {
    const void* owner = nullptr;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};
