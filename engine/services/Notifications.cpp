/*
 * Keeps the scheduled notifications in one process-wide list behind a mutex, which every operation
 * holds while it reads or changes the list. Entries leave by Cancel, CancelAll or being replaced;
 * the passing of their fire time removes nothing here.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::vector<ScheduledNotification> list;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

bool Notifications::Schedule(int id, std::string_view title, std::string_view text,
                             int64_t fireUnixSeconds) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = std::find_if(s.list.begin(), s.list.end(),
                         [id](const ScheduledNotification& n) { return n.id == id; });
  // A known id skips the limit, so a full list of 64 still takes a replacement. The new entry goes
  // to the end, not into the old slot.
  if (it != s.list.end()) {
    s.list.erase(it);
  } else if (s.list.size() >= kMaxScheduled) {
    Log::Warning("Notifications: " + std::to_string(id) +
                 " not scheduled: " + std::to_string(kMaxScheduled) + " are waiting already");
    return false;
  }
  s.list.push_back({id, std::string(title), std::string(text), fireUnixSeconds});
  Log::Info("Notifications: " + std::to_string(id) + " scheduled for " +
            std::to_string(fireUnixSeconds));
  return true;
}

void Notifications::Cancel(int id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.list, [id](const ScheduledNotification& n) { return n.id == id; });
}

void Notifications::CancelAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.list.clear();
}

std::vector<ScheduledNotification> Notifications::Scheduled() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.list;
}

void Notifications::Reset() {
  // Takes no lock itself: std::mutex is not recursive and CancelAll locks it.
  CancelAll();
}

}  // namespace engine
