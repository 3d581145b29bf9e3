#pragma once
// The girl beside the board: stands idle ("static", looping), cheers when the level is won
// ("happy_generate" once, then "happy_loop" on every completion) and is sad when the lose panel
// opens ("sad" once, then "static" on every completion). The skeleton is on her object (or a
// child); each reaction starts the skeleton's animation state over, so the handlers of an
// earlier reaction no longer fire.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Skeleton;
}

class SpriteGirl : public engine::Component {
 public:
  const char* typeName() const override { return "SpriteGirl"; }
  // Takes Instance unless a live girl holds it, and loops "static".
  void Start() override;

  // The win reaction.
  void PlayAnimationForHappy_Wolf();
  // The lose reaction; the flag is only logged.
  void PlayLoseAn(bool bcontinue);

  // The girl of the current level scene (null once her scene has ended).
  static inline engine::Ref<SpriteGirl> Instance;

 private:
  engine::Skeleton* skeleton() const;
  // Starts the animation state over, plays `first` once and `then` (looping) on every
  // completion from then on.
  void Play(const char* first, const char* then);
};
