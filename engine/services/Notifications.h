#pragma once
// Stand-in of the phone's local notifications: what the game schedules is recorded (and
// logged), never shown. Scheduling an id again replaces the earlier one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScheduledNotification {
  int id = 0;
  std::string title;
  std::string text;
  int64_t fireUnixSeconds = 0;
};

class Notifications {
 public:
  static constexpr size_t kMaxScheduled = 64;

  // False (with a log line) when kMaxScheduled others are waiting already.
  static bool Schedule(int id, std::string_view title, std::string_view text,
                       int64_t fireUnixSeconds);
  static void Cancel(int id);
  static void CancelAll();
  // In order of scheduling.
  static std::vector<ScheduledNotification> Scheduled();
  static void Reset();
};

}  // namespace engine
