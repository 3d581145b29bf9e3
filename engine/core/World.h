#pragma once
// The engine's object world: the scenes' root objects, the persistent objects, the components
// in creation order, pending destroys, and the fixed order of one frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Object;

enum class FramePhase {
  Input,
  Tweens,
  Draw,
  Count,
};

class Component;
// Logs a fault that ended one call inside a frame ("Update of GameLogic on \"Board\" failed:
// ..."), each distinct one once; the frame loop goes on after it.
void LogFrameFault(const Component* c, const char* phase, const std::string& what);

class World {
 public:
  // One frame in the fixed order: input, fixed steps due, Update, routines whose wait is
  // over, tweens, LateUpdate, drawing, end-of-frame routines, destroys, scene switch. Start
  // runs for the components enabled since the last frame after input, before their first
  // fixed step and Update.
  static void Step(int64_t unscaledDeltaUs);
  // Headless: one frame of exactly 1/60 s.
  static void StepHeadless();

  // Phases served by other engine modules (input, tweens, drawing) hook in here.
  static void SetPhaseHook(FramePhase phase, std::function<void()> hook);
  // Extra hooks run after every frame (the driver uses it to follow virtual time).
  static void AddFrameEndHook(std::function<void()> hook);

  static void BroadcastApplicationPause(bool paused);
  static void BroadcastApplicationQuit();

  // Destroys every object (persistent ones too), stops routines and resets time.
  static void Reset();

  // Internals for GameObject, Component, Scenes.
  static std::vector<std::unique_ptr<GameObject>>& Roots(int slot);
  // Adds a root at the end of a scene slot's list; takes a root out of its slot's list (with
  // `leaveHole` its place stays empty until the list is next read, see GameObject).
  static void AddRoot(int slot, std::unique_ptr<GameObject> root);
  static std::unique_ptr<GameObject> TakeRoot(GameObject* root, bool leaveHole);
  static void RegisterComponent(Component* c);
  static void QueueStart(Component* c);
  static void QueueDestroy(Object* o, double delaySeconds);
  static void DestroyNow(Object* o);
  // See Retire (Object.h).
  static void QueueRetire(GameObject* go, std::function<void(GameObject*)> keep);
  static void DestroyAllInSlot(int slot);
  static void ActivationChanged(GameObject* root, bool nowActive);
  static void ComponentEnabledChanged(Component* c);
  static void ProcessDestroys();
  static size_t ComponentCount();
  static int rebuildCount();

 private:
  static void CompactRoots(size_t slot);
};

}  // namespace engine
