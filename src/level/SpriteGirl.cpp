/*
 * Drives the girl's skeleton through one-shot reactions that settle into a loop. Both reactions
 * run through Play, and other code, such as the lose panel, reaches her through Instance.
 */
#include "level/SpriteGirl.h"

#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"

engine::Skeleton* SpriteGirl::skeleton() const {
  if (engine::Skeleton* s = GetComponent<engine::Skeleton>()) return s;
  return GetComponentInChildren<engine::Skeleton>(true);
}

void SpriteGirl::Start() {
  if (!Instance) Instance = this;
  if (engine::Skeleton* s = skeleton()) s->SetAnimation(0, "static", true);
}

void SpriteGirl::Play(const char* first, const char* then) {
  engine::Skeleton* s = skeleton();
  if (!s) return;
  // Without this reset, a loss after a win would still have the listener that restarts
  // "happy_loop".
  s->Reinitialize();
  s->SetAnimation(0, first, false);
  // The bare pointer `then` is kept by the listener, so callers must pass strings that outlive it,
  // as literals do.
  s->AddCompleteListener([s, then](engine::TrackEntry&) { s->SetAnimation(0, then, true); });
}

void SpriteGirl::PlayAnimationForHappy_Wolf() {
  Play("happy_generate", "happy_loop");
}

void SpriteGirl::PlayLoseAn(bool bcontinue) {
  engine::Log::Info(std::string(" sprite PlayLoseAn   ") + (bcontinue ? "True" : "False") + "    " +
                    engine::Clock::LocalTimeText());
  Play("sad", "static");
}
