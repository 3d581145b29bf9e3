#pragma once
// Wall time, local calendar time in a chosen time zone, and a monotonic millisecond clock.
//
// Real time by default. Tests and the headless driver switch to a virtual clock: SetVirtual
// freezes the wall time at a given instant and AdvanceVirtual moves the wall and monotonic
// clocks forward together (the driver advances them by each virtual frame), so throttles and
// day keys follow virtual time exactly. The monotonic clock never goes backwards, whatever is
// set: switching between real and virtual time continues from the value it had.
//
// The time zone is the process's: SetTimeZone sets TZ for the whole process (so every local
// time conversion agrees). Call it at start-up, before other threads run; every conversion of
// this class is serialised behind one lock.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Clock {
 public:
  // A moment broken down on the local calendar of the current time zone.
  struct LocalTime {
    int year = 1970;
    int month = 1;             // 1..12
    int day = 1;               // 1..31
    int hour = 0;              // 0..23
    int minute = 0;            // 0..59
    int second = 0;            // 0..60 (60 only on a leap second)
    int millisecond = 0;       // 0..999
    int dayOfWeek = 4;         // 0 Sunday .. 6 Saturday
    int dayOfYear = 0;         // 0..365
    int utcOffsetSeconds = 0;  // local time minus UTC at that moment (DST included)
    bool isDst = false;
  };

  // Wall time: milliseconds / seconds since 1970-01-01 00:00:00 UTC.
  static int64_t NowUnixMs();
  static double NowUnixSeconds();
  static int64_t NowUnixMicros();

  // Monotonic time in milliseconds since the clock was first used; never decreases.
  static int64_t MonotonicMs();
  static int64_t MonotonicMicros();

  // Local calendar time now, or at any Unix instant (milliseconds).
  static LocalTime Local();
  static LocalTime LocalAt(int64_t unixMs);

  // "yyyyMMdd" of the local date now / at a Unix second.
  static std::string LocalDateKey();
  static std::string LocalDateKeyAt(int64_t unixSeconds);
  // "yyyy:MM:dd HH:mm:ss" of the local time now / at a Unix second.
  static std::string LocalTimeText();
  static std::string LocalTimeTextAt(int64_t unixSeconds);

  // Accessors of the local time now.
  static int Year();
  static int Month();
  static int Day();
  static int Hour();
  static int Minute();
  static int Second();
  static int Millisecond();
  static int DayOfWeek();  // 0 Sunday .. 6 Saturday
  // Seconds since local midnight, with milliseconds (wall-clock reading, 0 <= t < 86401).
  static double TimeOfDaySeconds();

  // The Unix second of a local calendar time in the current zone. Out-of-range fields are
  // normalised as mktime does (day 0 is the last day of the previous month); for a local time
  // that a DST change skips or repeats, the C library picks the offset.
  static int64_t LocalToUnix(int year, int month, int day, int hour, int minute, int second);

  // IANA zone name ("Europe/Berlin", "UTC"); "" goes back to the machine's zone. Returns false
  // (and logs one error, keeping the current zone) when the zone is unknown.
  static bool SetTimeZone(std::string_view ianaName);
  // The zone set with SetTimeZone, or "" for the machine's.
  static std::string TimeZone();

  // Virtual clock. SetVirtual freezes wall time at `unixSeconds` (microsecond precision).
  static void SetVirtual(double unixSeconds);
  // Moves the virtual wall and monotonic clocks forward. Ignored in real time and for
  // negative amounts. For exact frame stepping use the microsecond form.
  static void AdvanceVirtual(double ms);
  static void AdvanceVirtualMicros(int64_t us);
  // Back to the machine's clocks; the monotonic clock continues from its current value.
  static void UseRealTime();
  static bool IsVirtual();
};

}  // namespace engine
