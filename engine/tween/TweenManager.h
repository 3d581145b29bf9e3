#pragma once
// Keeps every running tween and steps them once a frame, in creation order, in the World's
// tween phase (the hook is installed when the first tween is made). Also the by-target and
// by-id controls. A target that is a GameObject stands for the object and all its components
// (its transform, renderers...); a component target stands for that component only. A
// sequence counts as a tween of every object any tween inside it animates.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Object;

class TweenManager {
 public:
  // Steps every tween by the time its clock advanced since its last step (the tween phase).
  static void Update();
  // Drops every tween at once, without callbacks (tests, world resets). Call it with
  // World::Reset.
  static void Reset();

  // Each returns the number of tweens it acted on.
  static int KillAll(bool complete = false);
  static int KillAll(const Object* target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int CompleteAll(const Object* target);
  static int PauseAll(const Object* target);
  static int PlayAll(const Object* target);
  static int RestartAll(const Object* target, bool includeDelay = true);

  // Whether a live, unfinished tween animates `target` (with `playingOnly`, an unpaused one).
  static bool IsTweening(const Object* target, bool playingOnly = false);
  // The live top-level tweens that animate `target`, in creation order.
  static std::vector<TweenPtr> TweensOf(const Object* target);
  // Live top-level tweens (sequences count once).
  static size_t ActiveCount();

 private:
  friend class Tween;
  static void Add(TweenPtr tween);
};

}  // namespace engine
