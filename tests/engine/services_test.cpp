// Clock (wall, local calendar in a zone, virtual and monotonic time) and Random (determinism and
// bounds).

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"

using engine::Clock;
using engine::Log;
using engine::Random;

namespace {

// Clock and Log are driven through static calls, so a zone, virtual time or log line left by one
// test would still be there for the next. This fixture puts them back around each test.
class ClockTest : public ::testing::Test {
 protected:
  // Clearing here gives a test an empty log to count from; the refused-zone test needs exactly one
  // line per attempt.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    Clock::UseRealTime();
    Clock::SetTimeZone("");
    Log::Clear();
    Log::SetEcho(true);
  }
};

// One instant and what it must look like in one zone. Days of the week count from Sunday as 0, so
// Tuesday 14 November 2023 is 2. Offsets are seconds east of UTC, so zones to the west are
// negative.
struct ZoneCase {
  const char* zone;
  int64_t unix;
  const char* dateKey;
  const char* timeText;
  int dayOfWeek;
  int utcOffsetSeconds;
};

TEST_F(ClockTest, DateKeyAndTimeTextFollowTheZone) {
  // 1700000000 is 22:13:20 UTC. Kolkata adds 19800 s, five and a half hours, which gives 03:43:20
  // on the next day, so date key and weekday must move along with the hour.
  const ZoneCase cases[] = {
      {"UTC", 1700000000, "20231114", "2023:11:14 22:13:20", 2, 0},
      {"Europe/Berlin", 1700000000, "20231114", "2023:11:14 23:13:20", 2, 3600},
      {"Asia/Tokyo", 1700000000, "20231115", "2023:11:15 07:13:20", 3, 9 * 3600},
      {"America/Los_Angeles", 1700000000, "20231114", "2023:11:14 14:13:20", 2, -8 * 3600},
      {"Asia/Kolkata", 1700000000, "20231115", "2023:11:15 03:43:20", 3, 19800},
      // Summer time.
      {"Europe/Berlin", 1719835200, "20240701", "2024:07:01 14:00:00", 1, 7200},
      {"America/Los_Angeles", 1719835200, "20240701", "2024:07:01 05:00:00", 1, -7 * 3600},
      // Local midnight while UTC is still on the previous day, and the second before it.
      {"Europe/Berlin", 1700002800, "20231115", "2023:11:15 00:00:00", 3, 3600},
      {"Europe/Berlin", 1700002799, "20231114", "2023:11:14 23:59:59", 2, 3600},
      {"UTC", 1700002800, "20231114", "2023:11:14 23:00:00", 2, 0},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " @" + std::to_string(c.unix));
    // ASSERT rather than EXPECT, because the remaining checks mean nothing if the zone did not
    // take effect.
    ASSERT_TRUE(Clock::SetTimeZone(c.zone));
    // A quarter second is exact in binary, so the millisecond check can demand precisely 250
    // without rounding slack.
    Clock::SetVirtual(static_cast<double>(c.unix) + 0.25);
    EXPECT_EQ(Clock::LocalDateKey(), c.dateKey);
    EXPECT_EQ(Clock::LocalTimeText(), c.timeText);
    // The At variants take the instant as an argument and must agree with the versions that read
    // the current virtual time.
    EXPECT_EQ(Clock::LocalDateKeyAt(c.unix), c.dateKey);
    EXPECT_EQ(Clock::LocalTimeTextAt(c.unix), c.timeText);
    EXPECT_EQ(Clock::DayOfWeek(), c.dayOfWeek);
    Clock::LocalTime t = Clock::Local();
    EXPECT_EQ(t.utcOffsetSeconds, c.utcOffsetSeconds);
    EXPECT_EQ(t.millisecond, 250);
    // The broken-down fields agree with the text.
    char text[32];
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", Clock::Year(), Clock::Month(),
                  Clock::Day(), Clock::Hour(), Clock::Minute(), Clock::Second());
    EXPECT_STREQ(text, c.timeText);
    EXPECT_DOUBLE_EQ(Clock::TimeOfDaySeconds(),
                     t.hour * 3600.0 + t.minute * 60.0 + t.second + 0.25);
    // Local calendar time converts back to the same instant.
    EXPECT_EQ(Clock::LocalToUnix(t.year, t.month, t.day, t.hour, t.minute, t.second), c.unix);
  }
}

TEST_F(ClockTest, WallTimeCarriesMillisecondsAndNegativeTimesFloor) {
  // Near 1.7e9 neighbouring doubles lie about 0.24 microseconds apart, so a time passed in as
  // seconds still carries its milliseconds.
  Clock::SetVirtual(1700000000.789);
  EXPECT_EQ(Clock::NowUnixMs(), 1700000000789);
  EXPECT_DOUBLE_EQ(Clock::NowUnixSeconds(), 1700000000.789);
  EXPECT_EQ(Clock::Millisecond(), 789);
  Clock::SetVirtual(-0.5);  // half a second before the epoch
  EXPECT_EQ(Clock::NowUnixMs(), -500);
  ASSERT_TRUE(Clock::SetTimeZone("UTC"));
  // -500 ms splits into second -1 plus 500 ms, hence 23:59:59 with a millisecond of 500.
  // Truncating toward zero would show 1970:01:01 00:00:00 and a negative millisecond.
  EXPECT_EQ(Clock::LocalTimeText(), "1969:12:31 23:59:59");
  EXPECT_EQ(Clock::Millisecond(), 500);
}

TEST_F(ClockTest, UnknownZoneIsRefusedAndTheCurrentOneKept) {
  ASSERT_TRUE(Clock::SetTimeZone("Asia/Tokyo"));
  Clock::SetVirtual(1700000000);
  for (const char* bad : {"Mars/Olympus", "../../etc/passwd", "/etc/localtime", "UTC+3,M3"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Clock::SetTimeZone(bad));
    EXPECT_EQ(Clock::TimeZone(), "Asia/Tokyo");
    EXPECT_EQ(Clock::LocalTimeText(), "2023:11:15 07:13:20");
    // Taking the lines must also empty the log, since every pass of the loop expects one new line
    // and no leftovers.
    std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(bad), std::string::npos) << lines[0];
  }
}

TEST_F(ClockTest, EmptyZoneGoesBackToTheMachineZone) {
  Clock::SetVirtual(1700000000);
  // The host's zone is unknown here, so the expected text is recorded before any zone is set. That
  // relies on earlier tests having gone back to the empty zone in TearDown.
  const std::string machine = Clock::LocalTimeText();
  const char* tzBefore = std::getenv("TZ");
  // Copied into a string because the pointer from getenv may not survive a later change to the
  // environment. The marker text keeps an unset TZ distinct from one set to nothing.
  const std::string tzBeforeText = tzBefore ? tzBefore : "(unset)";
  ASSERT_TRUE(Clock::SetTimeZone("Asia/Kolkata"));
  EXPECT_EQ(Clock::LocalTimeText(), "2023:11:15 03:43:20");
  ASSERT_TRUE(Clock::SetTimeZone(""));
  EXPECT_EQ(Clock::TimeZone(), "");
  EXPECT_EQ(Clock::LocalTimeText(), machine);
  const char* tzAfter = std::getenv("TZ");
  EXPECT_EQ(tzAfter ? std::string(tzAfter) : std::string("(unset)"), tzBeforeText);
}

TEST_F(ClockTest, VirtualClockIsFrozenAndAdvancesExactlyFrameByFrame) {
  Clock::SetVirtual(1000.0);
  const int64_t mono0 = Clock::MonotonicMicros();
  // Real time passes here, and neither virtual reading may notice it.
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(Clock::NowUnixMicros(), 1000000000);
  EXPECT_EQ(Clock::MonotonicMicros(), mono0);

  // 60 frames of exactly 1/60 s each, as the driver steps them (integer microseconds).
  for (int64_t frame = 1; frame <= 60; ++frame)
    Clock::AdvanceVirtualMicros(frame * 1000000 / 60 - (frame - 1) * 1000000 / 60);
  // The steps are differences of rounded-down totals: 16666, 16667, 16667 and so on. They
  // telescope to exactly 1000000, whereas sixty steps of 16666 would end at 999960.
  EXPECT_EQ(Clock::NowUnixMicros(), 1001000000);
  EXPECT_EQ(Clock::MonotonicMicros() - mono0, 1000000);

  // This overload takes milliseconds: 250.5 adds 250500 microseconds. The wall clock then stands
  // at 1001250500 microseconds, which reads as 1001250 whole milliseconds.
  Clock::AdvanceVirtual(250.5);
  EXPECT_EQ(Clock::NowUnixMs(), 1001250);
  EXPECT_EQ(Clock::MonotonicMicros() - mono0, 1250500);
  Clock::AdvanceVirtual(-100);  // ignored
  Clock::AdvanceVirtualMicros(0);
  EXPECT_EQ(Clock::MonotonicMicros() - mono0, 1250500);
  EXPECT_TRUE(Clock::IsVirtual());
}

TEST_F(ClockTest, MonotonicClockNeverGoesBackwards) {
  Clock::UseRealTime();
  int64_t last = Clock::MonotonicMicros();
  // Compares with the latest reading and then replaces it, so the checks form one chain across all
  // mode switches. Equal readings pass, as two calls can fall in the same microsecond.
  auto step = [&](const char* what) {
    int64_t now = Clock::MonotonicMicros();
    EXPECT_GE(now, last) << what;
    last = now;
  };
  Clock::SetVirtual(5.0e9);
  step("to virtual");
  Clock::AdvanceVirtual(10);
  EXPECT_EQ(Clock::MonotonicMicros(), last + 10000);
  step("advance");
  Clock::SetVirtual(1.0);  // wall time jumps back decades: monotonic stays
  EXPECT_EQ(Clock::MonotonicMicros(), last);
  Clock::UseRealTime();
  step("back to real");
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // After a real sleep equality is no longer enough. The virtual run was 10 ms ahead and the sleep
  // is only 2 ms, so real time has to continue from the last reading instead of standing still
  // until it catches up.
  int64_t before = last;
  step("real time passes");
  EXPECT_GT(last, before);
  Clock::SetVirtual(0.0);
  step("virtual again");
  // Puts virtual time five seconds ahead with almost no real time spent, the case where returning
  // to the real clock could step backwards.
  Clock::AdvanceVirtual(5000);
  Clock::UseRealTime();
  step("real after a virtual run ahead of it");
  for (int i = 0; i < 10000; ++i) step("real loop");
  EXPECT_EQ(Clock::MonotonicMs(), Clock::MonotonicMicros() / 1000);
}

TEST_F(ClockTest, RealTimeIsTheSystemClockAndAdvanceDoesNothingThere) {
  Clock::SetVirtual(12345.0);
  Clock::UseRealTime();
  EXPECT_FALSE(Clock::IsVirtual());
  // A million seconds, about eleven and a half days, so any effect would far exceed the one second
  // of tolerance below.
  Clock::AdvanceVirtual(1.0e9);
  using namespace std::chrono;
  int64_t system = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_LT(std::llabs(Clock::NowUnixMs() - system), 1000);
}

// ---- Random ------------------------------------------------------------------------------

// Draws a mixed sequence, as game code would.
std::vector<uint32_t> MixedDraws(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) {
    // The bound grows with each pass, so the replay covers many integer spans, interleaved with
    // both kinds of float draw from the same generator.
    out.push_back(static_cast<uint32_t>(Random::Range(0, 7 + i)));
    float f = Random::Range(-0.03f, 0.03f);
    float v = Random::Value();
    uint32_t bits;
    // Floats are kept as their bit patterns, so comparing two runs is exact to the last bit and
    // even tells 0.0 from -0.0.
    std::memcpy(&bits, &f, 4);
    out.push_back(bits);
    std::memcpy(&bits, &v, 4);
    out.push_back(bits);
  }
  return out;
}

TEST(RandomTest, SameSeedReplaysExactly) {
  Random::Seed(1234);
  EXPECT_EQ(Random::CurrentSeed(), 1234u);
  std::vector<uint32_t> first = MixedDraws(1000);
  Random::Seed(1234);
  EXPECT_EQ(MixedDraws(1000), first);
  Random::Seed(1235);
  EXPECT_NE(MixedDraws(1000), first);
}

// Fixed outputs for fixed seeds: a change here breaks every recorded replay. The raw numbers are
// the standard mt19937's; the mapped ones are ours and must stay what they are.
TEST(RandomTest, KnownSequenceForASeed) {
  Random::Seed(5489);  // mt19937's default seed: its first output is fixed by the standard
  EXPECT_EQ(Random::NextUInt(), 3499211612u);
  Random::Seed(42);
  std::vector<int> ints;
  for (int i = 0; i < 10; ++i) ints.push_back(Random::Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59, 15, 44}));
  // The float draws continue the stream after the ten integers, so they also catch a change in how
  // many raw values an integer draw uses up.
  EXPECT_EQ(Random::Value(), 0.15599449f);
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), -0.80005026f);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
  struct Case {
    int min, max;
  };
  Random::Seed(7);
  for (Case c : {Case{0, 3}, Case{-5, -2}, Case{10, 11}, Case{-1, 1}, Case{0, 1000},
                 Case{INT_MIN, INT_MAX}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    // Widened before subtracting, because INT_MAX - INT_MIN does not fit in an int.
    const int64_t span = static_cast<int64_t>(c.max) - c.min;
    // Coverage is tracked only for spans up to 1000, where 20000 draws should reach every value.
    // For the huge span the vector stays empty, and only the bounds are checked.
    std::vector<bool> seen(span <= 1000 ? static_cast<size_t>(span) : 0);
    for (int i = 0; i < 20000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      if (!seen.empty()) seen[static_cast<size_t>(v - c.min)] = true;
    }
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "never drew " << c.min + k;
  }
  // Empty or reversed ranges give the lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The reversed extremes must return the first argument without the span calculation overflowing.
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
  Random::Seed(99);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[Random::Range(0, 6)];
  // The margin of 600 is more than six sigma, so a failure points to a biased mapping rather than
  // bad luck.
  for (int k = 0; k < 6; ++k) {
    EXPECT_GT(counts[k], 9400) << k;  // expected 10000, sigma about 91
    EXPECT_LT(counts[k], 10600) << k;
  }
  // The nine-way draw of a colour-bomb combination: 1..9 with five chances in nine below 6.
  int below6 = 0;
  for (int i = 0; i < 90000; ++i) below6 += Random::Range(1, 10) < 6;
  // Five ninths of 90000 is 50000, with a sigma near 149, so 800 allows a little over five sigma.
  EXPECT_NEAR(below6, 50000, 800);
}

TEST(RandomTest, FloatRangeIsClosedAndCoversTheRange) {
  Random::Seed(3);
  struct Case {
    float a, b;
  };
  for (Case c : {Case{-0.03f, 0.03f}, Case{0.1f, 0.3f}, Case{2.0f, 1.0f}, Case{-1e6f, 1e-6f}}) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    // Float ranges may be given in either order, as with 2.0 and 1.0; unlike the integer version,
    // a reversed pair still spans the whole interval.
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // Each extreme starts at the opposite end, so it can only reach its own end through actual
    // draws.
    float seenMin = hi, seenMax = lo;
    for (int i = 0; i < 100000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    // About 100 of the 100000 draws should fall in the lowest thousandth of the range, and as many
    // in the highest.
    EXPECT_LT(seenMin, lo + (hi - lo) * 0.001f);
    EXPECT_GT(seenMax, hi - (hi - lo) * 0.001f);
  }
  EXPECT_EQ(Random::Range(0.5f, 0.5f), 0.5f);

  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // The mean of 100000 uniform values has a sigma of about 0.0009, so 0.005 leaves more than five
  // sigma.
  EXPECT_NEAR(sum / 100000, 0.5, 0.005);
}

}  // namespace
