#pragma once
// Time stamps, day keys and a sprite probe used all over the game.
//
// "Now" for every lives, cool-down and reward time stamp is GetNowTime: Unix seconds (UTC),
// rounded to the nearest second. Day keys are the device's local date "yyyyMMdd" in the
// process's time zone. Everything follows engine::Clock, so the driver's virtual clock and
// tests that set the clock move them too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

class Util {
 public:
  // The current Unix time in whole seconds, rounded to the nearest second (a tie goes to the
  // even second), as decimal text.
  static std::string GetTimeStamp();
  // GetTimeStamp as a number: the game's "now".
  static int GetNowTime();
  // Today's local date "yyyyMMdd"; the start-up object's network date instead when it holds
  // one (nothing fills it, so this is the local date).
  static std::string GetNowTime_Day();
  // Yesterday's local date "yyyyMMdd".
  static std::string GetLast_Day();
  // The local clock's minutes, seconds and milliseconds as the digits "mmssfff" read as a
  // number (12:34:56.789 gives 3456789).
  static int GetNowTime_FF();
  // The network date of the start-up object, as on the phone's store build: "" while none is
  // known (nothing fills it).
  static std::string getInterNetTime();
  // The sprite resource at a path, or null when there is none; the sizes are not used.
  static std::shared_ptr<engine::Sprite> GetResourcesSprite(std::string_view path, int size1,
                                                            int size2);

  // Unix milliseconds rounded to whole seconds, ties to the even second.
  static int64_t RoundToSeconds(int64_t unixMs);
};
