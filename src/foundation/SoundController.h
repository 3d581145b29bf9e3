#pragma once
// The persistent sound-effect player: short effects by sound key on one source (rule A, live
// instance in `Sound`). The stored sound switch mutes the source; a muted source still plays
// its effects silently, and the repeat limits count them.
//
// A key's clip is the audio resource "Audio/" + the "name" column of the key's row of the
// "Audio" table (every ".mp3" removed), loaded on the key's first play and kept for the run.
// Repeat limits, on the monotonic millisecond clock (engine::Clock::MonotonicMs); a play is
// refused when no more than the limit has passed since the last play that went through, and
// a refused play leaves that time as it is:
//   playNow  "striped_cross_1", "wrapped_explosion", "line_blast" 300 ms; "wcc" 1000 ms;
//            every other key plays at once.
//   play     any key containing "candy_fall4" shares one 400 ms limit (the given interval is
//            not used); other keys use the given interval. While the level's win sequence
//            runs (PassLevel isWinFlag) only "combo_sound1", "wrapped_explosion",
//            "striped_cross_1", "flea_jump_to_break", "Candy_launcher_1" and
//            "Candy_launcher_2" keep a 300 ms limit; every other key plays at once.
// A controller that wakes without a source adds one to its object. Every copy, kept or not,
// builds its tables and applies the switch (Init_Sound).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
}

class SoundController : public engine::Component {
 public:
  static constexpr const char* kSharedFall = "candy_fall4";
  static constexpr int64_t kBlastLimitMs = 300;
  static constexpr int64_t kWccLimitMs = 1000;
  static constexpr int64_t kFallLimitMs = 400;
  static constexpr int64_t kWinLimitMs = 300;

  const char* typeName() const override { return "SoundController"; }
  void Awake() override;

  // Reads the stored switches (once per process) and applies the sound switch.
  void Init_Sound();
  // Switch on / off: (un)mutes the source, sets DataManager SoundSwitch, stores both switches.
  void SoundON();
  void SoundOFF();
  // Mutes the source without touching the switch (while the loading overlay shows).
  void LoadingOFF();

  // Plays the key's effect once, over whatever plays, with the fixed limits of a few keys.
  // Returns whether it played.
  bool playNow(std::string_view key);
  // Plays the key's effect unless it played within `interval` ms (see above). Returns whether
  // it played.
  bool play(std::string_view key, int interval);
  // Starts a routine on this object: waits `seconds`, then play(key, 300).
  void Delayed_Play(std::string_view key, float seconds);
  // A routine for the caller to start: waits `seconds`, then playNow(key); the in-level display
  // shows the praise word of praise keys.
  engine::Routine DelayedPlay(std::string key, float seconds);
  // The clip of a key, or null (logged).
  std::shared_ptr<engine::AudioClip> LoadAudio(std::string_view key);

  // The combo sound of one removing cascade pass (nothing when isRemove is false): caps the
  // combo level at 12, plays "combo_sound1" with a 300 ms limit, keeps the level in
  // `bdoubleHit` and raises the level and the combo count.
  void playRemove(bool isRemove);
  // The praise voice of the combo level, 0.3 s later: 7 and up "wonderful", 5 or 6 "perfect",
  // 4 "great", 3 "good", below 3 none.
  void PlayDoubleSonudLv();

  static inline engine::Ref<SoundController> Sound;
  // Combo level and combo count of the removal sounds; a new swap and the end-of-level bonus
  // set both back to 1.
  static inline int iSonudLv = 1;
  static inline int iCombonTime = 1;
  // Counters without effect.
  static inline int aaa = 1, bbb = 1, ccc = 1;

  engine::Ref<engine::AudioSource> audiosource;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> dClips;
  // Throttle name (a key, or the shared "candy_fall4") -> when it last played, in ms.
  std::map<std::string, int64_t, std::less<>> dPlayeTime;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> SoundClips;  // unused
  int bdoubleHit = 0;

 private:
  // The cached clip of a key (loading it on first use), or null.
  std::shared_ptr<engine::AudioClip> ClipOf(std::string_view key);
  // The limit check: false when `name` played no more than `limitMs` ago; otherwise records
  // now for it and returns true.
  bool Pass(std::string_view name, int64_t limitMs);
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
  void LogPlayError(std::string_view key, const char* what);
  engine::Routine PlayAfter(std::string key, float seconds);
};
