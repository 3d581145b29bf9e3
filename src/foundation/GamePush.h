#pragma once
// The persistent local-notification planner (rule B, live instance in `GPUSH`): the first copy
// survives scene changes; a later copy stays in its own scene, and each copy takes the field
// again on its first frame.
//
// It plans reminders when the app is paused, and schedules nothing: this platform has no local
// notification service, so NotificationMessage only checks the date. Each pause plans the day
// reminders (one, two, three and five days on); the lives-refill reminder is planned at most
// once a run, on the first pause with fewer than 5 lives and no unlimited lives.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GamePush : public engine::Component {
 public:
  const char* typeName() const override { return "GamePush"; }
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // The pause planner (also called by tests).
  void PlanReminders();
  // A reminder at a Unix time; only compared with the present (nothing is scheduled). Returns
  // whether the time lies ahead.
  bool NotificationMessage(const std::string& message, int64_t unixSeconds, bool repeat, int id);
  // Today at `hour` o'clock (local time).
  bool NotificationMessage(const std::string& message, int hour, bool repeat, int id);
  bool NotificationMessage(const std::string& message, int year, int month, int day, int hour,
                           int minute, int second, bool repeat, int id);
  void TestClearDB() {}

  static inline engine::Ref<GamePush> GPUSH;
  static inline int iPushIDCount = 1;
  bool bPowerPush = false;
  int iPowerFen = 3;
  int iPowerMiao = 3 * 60;
  // The reminder times planned by the last pause (tests and the driver read them).
  std::vector<int64_t> planned;
};

// The facade of the local-notification service: it counts ids and schedules nothing.
class FruvelleLocalNotification {
 public:
  enum class NotificationExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };
  static void SendNotification(int delaySeconds, const std::string& title,
                               const std::string& message, uint32_t bgColour, bool sound,
                               bool vibrate, bool lights, const std::string& bigIcon,
                               NotificationExecuteMode mode);
  static void SendRepeatingNotification() {}
  static void CancelNotification(int /*id*/) {}
};
