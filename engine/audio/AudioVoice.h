#pragma once
// One playing sound of a source: its clip, volume and loop flag, and its play time on the
// unscaled clock (sounds are not slowed by the time scale: a paused game keeps its music).
// The back end that plays it keeps its channel in `channel`/`serial`; the null back end plays
// nothing and the voice ends by the clock alone.

#include <cstdint>
#include <limits>
#include <memory>

namespace engine {

class AudioClip;

struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  float scale = 1;  // a one-shot's volume scale (the source's volume applies on top)
  bool loop = false;
  bool paused = false;

  // Back end handle.
  uint64_t backend = 0;  // id of the back end that started it
  int channel = -1;
  uint64_t serial = 0;

  // Starts the clock at `nowUs`.
  void Begin(int64_t nowUs);
  void PauseAt(int64_t nowUs);
  void ResumeAt(int64_t nowUs);
  // Play time since Begin, pauses excluded.
  int64_t ElapsedUs(int64_t nowUs) const;
  // True once a non-looping voice has played its clip through (by the clock).
  bool FinishedAt(int64_t nowUs) const;
  // Position in the clip, in seconds (wraps for loops; the clip's end once finished).
  double PositionAt(int64_t nowUs) const;
  // Ends a looping voice at the end of the current pass; returns the microseconds left.
  int64_t StopLoopingAt(int64_t nowUs);

 private:
  int64_t resumedUs_ = 0;                                  // clock at Begin or the last resume
  int64_t playedUs_ = 0;                                   // play time before the last resume
  int64_t limitUs_ = std::numeric_limits<int64_t>::max();  // play time at which it ends
};

}  // namespace engine
