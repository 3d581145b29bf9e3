/*
 * Holds handlers in shared entries so that a call can continue while its handlers add or remove
 * others. Remove flags an entry for the calls in progress and erases it for later ones.
 */
#include "ui/StateChangedEvent.h"

#include <algorithm>

void StateChangedEvent::Add(const void* owner, Handler handler) {
  auto entry = std::make_shared<Entry>();
  entry->owner = owner;
  entry->handler = std::move(handler);
  entries_.push_back(std::move(entry));
}

void StateChangedEvent::Remove(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->removed = true;
  std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) { return e->owner == owner; });
}

bool StateChangedEvent::Has(const void* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [owner](const std::shared_ptr<Entry>& e) { return e->owner == owner; });
}

void StateChangedEvent::Invoke(BaseUI* sender, EnumObjectState newState,
                               EnumObjectState oldState) const {
  // Copies the pointers, not the entries: changes to `entries_` cannot upset the loop, yet a
  // `removed` flag set meanwhile is still seen. A handler added now waits for a later call.
  auto snapshot = entries_;
  for (auto& e : snapshot)
    if (!e->removed && e->handler) e->handler(sender, newState, oldState);
}
