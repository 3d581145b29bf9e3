#pragma once
// Walks a clip's local time over one frame's advance, for the animator and the skeleton.
//
// Time is in integer microseconds so a clip on the 60 fps virtual clock reaches its keys and
// events on exactly the frame a wall clock would. `from` and `to` are the clip's running time
// (it keeps growing past the clip length; a looping clip wraps). `onSpan(a, b, inclusive)` is
// called for each piece of clip-local time crossed, in order; events at local time t fire when
// a < t <= b (a <= t <= b when `inclusive`: the first step after a clip starts, and the start
// of each new loop). `onEnd()` is called each time the clip's end is reached: once for a
// one-shot, at every loop end for a looping clip (a clip of length 0 ends once).
//
// Either callback may return false to stop the walk (the clip was replaced from a listener).

#include <cstdint>

namespace engine {

template <typename Span, typename End>
void WalkClipTime(int64_t from, int64_t to, int64_t length, bool loop, bool inclusive,
                  Span&& onSpan, End&& onEnd) {
  if (to < from) to = from;
  if (length <= 0) {
    if (inclusive && onSpan(int64_t(0), int64_t(0), true)) onEnd();
    return;
  }
  if (!loop) {
    if (from <= length && !onSpan(from, to < length ? to : length, inclusive)) return;
    if (to >= length && (from < length || inclusive)) onEnd();
    return;
  }
  // Looping: one span per cycle; at most a bounded number of cycles per frame.
  int64_t a = from;
  bool incl = inclusive;
  for (int guard = 0; guard < 1000; ++guard) {
    int64_t base = (a / length) * length;
    int64_t cycleEnd = base + length;
    int64_t segEnd = to < cycleEnd ? to : cycleEnd;
    if (!onSpan(a - base, segEnd - base, incl)) return;
    if (segEnd < cycleEnd) return;
    if (!onEnd()) return;
    a = segEnd;
    incl = true;
    // Landing exactly on a loop end opens the next loop: its time-0 events fire now.
  }
}

}  // namespace engine
