/*
 * Serves wall time, local calendar time and a monotonic count from one locked ClockState, in
 * either real or virtual mode. Readings are taken in microseconds, and the coarser units and
 * calendar texts are derived from them. Each change of mode first folds the elapsed monotonic time
 * into a base, so the count carries on across the change. The mutex is not recursive: helpers
 * ending in Locked expect it to be held, while public methods that build on other public methods
 * call them without holding it.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
  std::mutex mutex;  // guards every field and every TZ-dependent libc call
  bool isVirtual = false;
  int64_t virtualWallUs = 0;
  // The monotonic clock is monoBaseUs plus what elapsed since the last switch of mode: the
  // steady clock's progress in real time, or the virtual advances in virtual time.
  int64_t monoBaseUs = 0;
  SteadyClock::time_point steadyAtSwitch = SteadyClock::now();
  int64_t virtualAdvancedUs = 0;
  int64_t lastMonoUs = 0;
  // Time zone.
  std::string zone;  // "" = the machine's
  bool originalTzSaved = false;
  // Empty when TZ was not set at all, in which case going back to the machine's zone must unset
  // the variable rather than set it to an empty text.
  std::optional<std::string> originalTz;
};

ClockState& state() {
  static ClockState s;
  return s;
}

// Rounds towards minus infinity, where plain division rounds towards zero. For -1 / 1000 the
// quotient 0 has a remainder and the signs differ, so the result is -1. Times before 1970 need
// this to land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t RealWallUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The caller holds the mutex, since this also updates lastMonoUs. That field starts at 0 and acts
// as a floor, so the result is not negative.
int64_t MonotonicUsLocked(ClockState& s) {
  int64_t us = s.monoBaseUs;
  if (s.isVirtual) {
    us += s.virtualAdvancedUs;
  } else {
    us +=
        std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - s.steadyAtSwitch)
            .count();
  }
  if (us < s.lastMonoUs) us = s.lastMonoUs;  // belt and braces: never backwards
  s.lastMonoUs = us;
  return us;
}

// A zone name is accepted when it names a compiled zone file under the zone folder.
bool ZoneExists(const std::string& name) {
  if (name == "UTC" || name == "GMT") return true;  // glibc knows these without tzdata
  // Refuses names that could leave the zone folder, as well as a leading colon or a comma, which
  // have a meaning of their own in TZ strings.
  if (name.empty() || name.front() == '/' || name.front() == ':' ||
      name.find("..") != std::string::npos || name.find(',') != std::string::npos)
    return false;
  const char* dir = std::getenv("TZDIR");
  std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + name;
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  // Compiled zone files begin with these four letters; a folder such as "Europe" or a file too
  // short to hold them fails here.
  return in.read(magic, 4) && magic[0] == 'T' && magic[1] == 'Z' && magic[2] == 'i' &&
         magic[3] == 'f';
}

Clock::LocalTime BreakDownLocked(int64_t unixMs) {
  Clock::LocalTime out;
  int64_t secs = FloorDiv(unixMs, 1000);
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  // When the C library cannot convert the instant, the caller gets the defaults of LocalTime,
  // which is midnight on 1 January 1970.
  if (!localtime_r(&t, &tm)) return out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  // Stays within 0..999 because secs was rounded down: for -1 ms, secs is -1 and the remainder is
  // -1 + 1000 = 999.
  out.millisecond = static_cast<int>(unixMs - secs * 1000);
  out.dayOfWeek = tm.tm_wday;
  out.dayOfYear = tm.tm_yday;
  out.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
  out.isDst = tm.tm_isdst > 0;
  return out;
}

std::string DateKeyOf(const Clock::LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
  return buf;
}

std::string TimeTextOf(const Clock::LocalTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d:%02d:%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace

int64_t Clock::NowUnixMicros() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.isVirtual ? s.virtualWallUs : RealWallUs();
}

int64_t Clock::NowUnixMs() {
  return FloorDiv(NowUnixMicros(), 1000);
}

double Clock::NowUnixSeconds() {
  return static_cast<double>(NowUnixMicros()) / 1e6;
}

int64_t Clock::MonotonicMicros() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return MonotonicUsLocked(s);
}

int64_t Clock::MonotonicMs() {
  return MonotonicMicros() / 1000;
}

Clock::LocalTime Clock::LocalAt(int64_t unixMs) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return BreakDownLocked(unixMs);
}

Clock::LocalTime Clock::Local() {
  // Makes one reading of the clock and breaks it down, so all fields belong to the same moment.
  // The single-field accessors below each make a new reading; code that combines fields should
  // take them from one Local() result.
  return LocalAt(NowUnixMs());
}

std::string Clock::LocalDateKey() {
  return DateKeyOf(Local());
}
std::string Clock::LocalDateKeyAt(int64_t unixSeconds) {
  return DateKeyOf(LocalAt(unixSeconds * 1000));
}
std::string Clock::LocalTimeText() {
  return TimeTextOf(Local());
}
std::string Clock::LocalTimeTextAt(int64_t unixSeconds) {
  return TimeTextOf(LocalAt(unixSeconds * 1000));
}

int Clock::Year() {
  return Local().year;
}
int Clock::Month() {
  return Local().month;
}
int Clock::Day() {
  return Local().day;
}
int Clock::Hour() {
  return Local().hour;
}
int Clock::Minute() {
  return Local().minute;
}
int Clock::Second() {
  return Local().second;
}
int Clock::Millisecond() {
  return Local().millisecond;
}
int Clock::DayOfWeek() {
  return Local().dayOfWeek;
}

double Clock::TimeOfDaySeconds() {
  LocalTime t = Local();
  // 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5. This is the clock face reading, not the time
  // elapsed since midnight, so a DST change makes it jump.
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

int64_t Clock::LocalToUnix(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value asks mktime to work out whether DST applies on that date.
  tm.tm_isdst = -1;
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int64_t>(std::mktime(&tm));
}

bool Clock::SetTimeZone(std::string_view ianaName) {
  std::string name(ianaName);
  if (!name.empty() && !ZoneExists(name)) {
    // Reported before the lock is taken, because TimeZone() locks the same mutex.
    Log::Error("Clock: unknown time zone \"" + name + "\"; keeping " +
               (TimeZone().empty() ? std::string("the machine's zone") : TimeZone()));
    return false;
  }
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  // The machine's TZ is saved once, before the first setenv below. Saving it again later would
  // record a zone set here as the machine's.
  if (!s.originalTzSaved) {
    if (const char* tz = std::getenv("TZ")) s.originalTz = tz;
    s.originalTzSaved = true;
  }
  if (name.empty()) {
    if (s.originalTz)
      setenv("TZ", s.originalTz->c_str(), 1);
    else
      unsetenv("TZ");
  } else {
    setenv("TZ", name.c_str(), 1);
  }
  tzset();  // localtime_r does not re-read TZ by itself
  s.zone = name;
  return true;
}

std::string Clock::TimeZone() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.zone;
}

void Clock::SetVirtual(double unixSeconds) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.isVirtual) {
    // Must be read while isVirtual is still false, so that the real time elapsed so far enters the
    // base. A further SetVirtual in virtual mode skips this block and moves only the wall time,
    // even backwards, leaving the monotonic count alone.
    s.monoBaseUs = MonotonicUsLocked(s);
    s.virtualAdvancedUs = 0;
    s.isVirtual = true;
  }
  s.virtualWallUs = std::isfinite(unixSeconds) ? std::llround(unixSeconds * 1e6) : 0;
}

void Clock::AdvanceVirtualMicros(int64_t us) {
  if (us <= 0) return;
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.isVirtual) return;
  s.virtualWallUs += us;
  s.virtualAdvancedUs += us;
}

void Clock::AdvanceVirtual(double ms) {
  // Written as a negated comparison so that NaN is refused too. The amount is then rounded to
  // whole microseconds: 16.6667 ms becomes 16667 us.
  if (!(ms > 0) || !std::isfinite(ms)) return;
  AdvanceVirtualMicros(std::llround(ms * 1000.0));
}

void Clock::UseRealTime() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.isVirtual) return;
  // Read before the mode changes, so that the virtual advances are kept: a base of 5 s plus 2 s
  // advanced gives a new base of 7 s, and the steady clock counts on from there.
  s.monoBaseUs = MonotonicUsLocked(s);
  s.steadyAtSwitch = SteadyClock::now();
  s.isVirtual = false;
}

bool Clock::IsVirtual() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.isVirtual;
}

}  // namespace engine
