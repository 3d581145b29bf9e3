#pragma once
// The game clock. Time is kept in integer microseconds so a headless run, where every frame
// advances exactly 1/60 s, is reproducible to the frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr int kTargetFps = 60;
  static constexpr int kFixedStepsPerSecond = 50;

  static float time() { return float(double(scaledUs_) / 1e6); }
  static float deltaTime() { return float(double(deltaUs_) / 1e6); }
  static float unscaledTime() { return float(double(unscaledUs_) / 1e6); }
  static float unscaledDeltaTime() { return float(double(unscaledDeltaUs_) / 1e6); }
  static float fixedDeltaTime() { return 1.0f / kFixedStepsPerSecond; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static int frameCount() { return frameCount_; }
  // Target frame rate asked by the game; the window back end caps at it (at most 60).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static int64_t timeUs() { return scaledUs_; }
  static int64_t unscaledTimeUs() { return unscaledUs_; }
  static int64_t unscaledDeltaUs() { return unscaledDeltaUs_; }
  static int64_t deltaUs() { return deltaUs_; }
  static int64_t SecondsToUs(double seconds);

  // Engine side: advance to the next frame by `unscaledDeltaUs` of real (or virtual) time.
  static void BeginFrame(int64_t unscaledDeltaUs);
  // Headless step: frame n starts at exactly n * 1,000,000 / 60 us of unscaled time.
  static int64_t HeadlessDeltaUs();
  static void Reset();

 private:
  static inline int64_t scaledUs_ = 0;
  static inline int64_t deltaUs_ = 0;
  static inline int64_t unscaledUs_ = 0;
  static inline int64_t unscaledDeltaUs_ = 0;
  static inline int64_t scaledRemainder_ = 0;  // keeps scaled time exact at scale 1
  static inline float timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline int targetFrameRate_ = kTargetFps;
};

}  // namespace engine
