/*
 * Turns sound keys into one-shot effects on a single source. A play request first gets its clip,
 * from the cache or through the audio table, then passes the repeat limit that applies to its key,
 * and only then reaches the source. playNow and play share one table of last play times, so each
 * can hold back the other. The combo methods build on these two and keep their level in static
 * fields.
 */
#include "foundation/SoundController.h"

#include "hud/GameUI.h"
#include "match/CalcScore.h"

#include <exception>
#include <initializer_list>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "level/PassLevel.h"

namespace {

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys)
    if (key == k) return true;
  return false;
}

std::string WithoutMp3(std::string name) {
  static constexpr std::string_view kMp3 = ".mp3";
  // The search resumes where the text was cut, so "a.mp3b.mp3" becomes "ab".
  for (size_t at = name.find(kMp3); at != std::string::npos; at = name.find(kMp3, at))
    name.erase(at, kMp3.size());
  return name;
}

}  // namespace

void SoundController::Awake() {
  // The result is not used: a copy marked for destruction exists until the end of the frame and
  // still runs the rest of Awake.
  ApplyRuleA(this, Sound);
  if (!audiosource) {
    audiosource = GetComponent<engine::AudioSource>();
    if (!audiosource) audiosource = gameObject()->AddComponent<engine::AudioSource>();
  }
  // Every copy builds its tables and applies the switch.
  dPlayeTime.clear();
  dClips.clear();
  Init_Sound();
}

void SoundController::Init_Sound() {
  DataManager& dm = DataManager::Instance();
  // Must come before the branch for two reasons: the branch reads SoundSwitch, and both outcomes
  // save the two switches together, so a MusicSwitch not yet loaded would overwrite the stored
  // one.
  dm.loadSoundSetting();
  if (dm.SoundSwitch)
    SoundON();
  else
    SoundOFF();
}

void SoundController::SoundON() {
  DataManager& dm = DataManager::Instance();
  if (audiosource) audiosource->SetMute(false);
  dm.SoundSwitch = true;
  dm.SaveSoundSetting(dm.MusicSwitch, dm.SoundSwitch);
}

void SoundController::SoundOFF() {
  DataManager& dm = DataManager::Instance();
  dm.SoundSwitch = false;
  if (audiosource) audiosource->SetMute(true);
  dm.SaveSoundSetting(dm.MusicSwitch, dm.SoundSwitch);
}

void SoundController::LoadingOFF() {
  if (audiosource) audiosource->SetMute(true);
}

std::shared_ptr<engine::AudioClip> SoundController::LoadAudio(std::string_view key) {
  // A missing clip and a table lookup that throws both end as a logged error and null, so callers
  // need only test for null.
  try {
    const ConfigTable::Row& row = DataManager::Instance().dDataAudio[key];
    std::string name = WithoutMp3(row["name"]);
    if (auto clip = engine::AudioClip::TryLoad("Audio/" + name)) return clip;
    engine::Log::Error("加载音频失败:" + name);
  } catch (const std::exception& e) {
    engine::Log::Error("UI error :" + std::string(e.what()) + "|key = " + std::string(key));
  }
  return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundController::ClipOf(std::string_view key) {
  if (auto it = dClips.find(key); it != dClips.end()) return it->second;
  std::shared_ptr<engine::AudioClip> clip = LoadAudio(key);
  // Only clips that loaded are kept; a key without one is looked up and logged again on its next
  // play.
  if (clip) dClips.emplace(std::string(key), clip);
  return clip;
}

bool SoundController::Pass(std::string_view name, int64_t limitMs) {
  int64_t now = engine::Clock::MonotonicMs();
  auto it = dPlayeTime.find(name);
  if (it != dPlayeTime.end()) {
    // With a limit of 300 and a last play at 1000, a call at 1300 is refused; one at 1301 passes
    // and becomes the new last play.
    if (now - it->second <= limitMs) return false;
    it->second = now;
  } else {
    dPlayeTime.emplace(std::string(name), now);
  }
  return true;
}

void SoundController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
  // Without a source nothing sounds, yet playNow and play still return true and the limits have
  // counted the attempt.
  if (audiosource) audiosource->PlayOneShot(clip);
}

void SoundController::LogPlayError(std::string_view key, const char* what) {
  engine::Log::Error("play mp3 Error （key:" + std::string(key) + "） = " + what);
}

bool SoundController::playNow(std::string_view key) {
  std::shared_ptr<engine::AudioClip> clip = ClipOf(key);
  if (!clip) return false;
  try {
    if (IsOneOf(key, {"striped_cross_1", "wrapped_explosion", "line_blast"})) {
      if (!Pass(key, kBlastLimitMs)) return false;
    } else if (key == "wcc") {
      if (!Pass(key, kWccLimitMs)) return false;
    }
    PlayOnce(clip);
    return true;
  } catch (const std::exception& e) {
    LogPlayError(key, e.what());
  }
  return false;
}

bool SoundController::play(std::string_view key, int interval) {
  std::shared_ptr<engine::AudioClip> clip = ClipOf(key);
  if (!clip) return false;
  try {
    bool fall = key.find(kSharedFall) != std::string_view::npos;
    // Tested ahead of the win branch, so the shared 400 ms limit holds during the win sequence
    // too.
    if (fall && !Pass(kSharedFall, kFallLimitMs)) return false;
    if (!PassLevel::isWinFlag) {
      // A fall key has already been timed under the shared name, so the interval is checked for
      // other keys only.
      if (!fall && !Pass(key, interval)) return false;
      PlayOnce(clip);
      return true;
    }
    // The win sequence: only a few keys keep a limit.
    if (IsOneOf(key, {"combo_sound1", "wrapped_explosion", "striped_cross_1", "flea_jump_to_break",
                      "Candy_launcher_1", "Candy_launcher_2"}) &&
        !Pass(key, kWinLimitMs))
      return false;
    PlayOnce(clip);
    return true;
  } catch (const std::exception& e) {
    LogPlayError(key, e.what());
  }
  return false;
}

// Takes the key as a string of its own, since the caller's view may be gone by the time the wait
// ends.
engine::Routine SoundController::PlayAfter(std::string key, float seconds) {
  co_await engine::Wait(seconds);
  play(key, 300);
}

void SoundController::Delayed_Play(std::string_view key, float seconds) {
  StartRoutine(PlayAfter(std::string(key), seconds));
}

engine::Routine SoundController::DelayedPlay(std::string key, float seconds) {
  co_await engine::Wait(seconds);
  playNow(key);
  // The display is looked up after the wait, when the level may have closed. The word shows even
  // if playNow returned false.
  if (GameUI* ui = GameUI::action) ui->ShowEffectText(key);
}

void SoundController::playRemove(bool isRemove) {
  if (!isRemove) return;
  // The cap is applied before the raise, so the stored level can reach 13: at 12 the pass keeps 12
  // in bdoubleHit and leaves 13, which the next pass cuts back to 12. The level rises even when
  // play refuses the sound.
  if (iSonudLv > 12) iSonudLv = 12;
  play("combo_sound1", 300);
  bdoubleHit = iSonudLv;
  ++iSonudLv;
  ++iCombonTime;
  CalcScore::iCombo = iSonudLv;
}

void SoundController::PlayDoubleSonudLv() {
  const char* key = nullptr;
  // Reads the level after playRemove has raised it: starting from 1, two removing passes give 3
  // and "good", six give 7 and "wonderful".
  if (iSonudLv >= 7)
    key = "wonderful";
  else if (iSonudLv >= 5)
    key = "perfect";
  else if (iSonudLv == 4)
    key = "great";
  else if (iSonudLv == 3)
    key = "good";
  if (key) StartRoutine(DelayedPlay(key, 0.3f));
}
