#pragma once
// A list of callbacks that a widget invokes (a button's onClick, a toggle's onValueChanged).
//
//   button->onClick.AddListener([] { Log::Info("clicked"); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
//
// Invoke calls the listeners in the order they were added. A listener may add or remove
// listeners (itself too) while the event runs: the call in progress goes through the listeners
// as they stood when it began, skipping those removed on the way.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++lastId_;
    entry->callback = std::move(callback);
    entries_.push_back(std::move(entry));
    return lastId_;
  }
  void RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->callback) e->callback(args...);
  }

 private:
  struct Entry {
    int id = 0;
    bool removed = false;
    Callback callback;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace engine
