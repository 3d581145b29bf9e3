/*
 * Keeps the named scene builders and carries out scene changes. Load and LoadAsync only record a
 * request in the shared SceneState; ProcessSwitch, the frame step, picks one target and passes it
 * to Switch, which destroys the objects in slot 0 and runs the builder. Roots moved to slot 1 are
 * left out of that destruction. LoadImmediately goes straight to Switch and leaves recorded
 * requests as they are.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
  std::map<std::string, Scenes::Builder, std::less<>> builders;
  std::string active;
  std::string pending;
  bool hasPending = false;
  std::vector<std::shared_ptr<AsyncLoad>> loads;
};

// Built on first use, so registering a scene from another file's static initializer works.
SceneState& S() {
  static SceneState s;
  return s;
}

void Switch(const std::string& name) {
  auto& s = S();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) return;
  World::DestroyAllInSlot(0);
  World::ProcessDestroys();
  // Set between destruction and building: code run while the old objects go still reads the old
  // name, and the builder reads the new one.
  s.active = name;
  // Registering the running scene's own name would replace the stored function in mid-call; the
  // copy outlives that.
  Scenes::Builder builder = it->second;  // a builder may register scenes
  builder();
}

}  // namespace

void Scenes::Register(std::string name, Builder builder) {
  S().builders[std::move(name)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view name) {
  return S().builders.find(name) != S().builders.end();
}

void Scenes::Load(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return;
  }
  S().pending = std::string(name);
  S().hasPending = true;
}

// The result is never null. For an unknown name it comes back already done with progress 0 and is
// not queued, so a caller waiting on isDone() is not stuck.
std::shared_ptr<AsyncLoad> Scenes::LoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene_ = std::string(name);
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    op->done_ = true;
    return op;
  }
  S().loads.push_back(op);
  return op;
}

const std::string& Scenes::activeSceneName() { return S().active; }

void Scenes::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->alive()) return;
  if (object->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  if (object->sceneSlot_ == 1) return;
  if (auto owned = World::TakeRoot(object, false)) {
    object->sceneSlot_ = 1;
    World::AddRoot(1, std::move(owned));
  }
}

void Scenes::ProcessSwitch() {
  auto& s = S();
  std::string target;
  bool go = false;
  std::shared_ptr<AsyncLoad> finishing;
  // Background loads advance one step a frame and hold at 0.9 until activation is allowed.
  for (auto& op : s.loads) {
    if (op->done_) continue;
    // With 3 loading frames, progress reads 0.3, 0.6, 0.9 after three calls; the continue puts the
    // switch on the fourth call at the earliest.
    if (op->progress_ < 0.9f) {
      ++op->framesLoading_;
      // Exactly 0.9 on the last loading frame (0.9f * 3 / 3 rounds below 0.9f).
      op->progress_ = op->framesLoading_ >= kBackgroundLoadFrames
                          ? 0.9f
                          : 0.9f * float(op->framesLoading_) / float(kBackgroundLoadFrames);
      continue;
    }
    // The first ready load in request order wins; other ready ones stay queued for later calls.
    if (op->allowSceneActivation && !go) {
      target = op->scene_;
      finishing = op;
      go = true;
    }
  }
  // A plain Load outranks a ready background load, which is not marked done and stays queued.
  if (s.hasPending) {
    target = s.pending;
    s.hasPending = false;
    go = true;
    finishing = nullptr;
  }
  if (!go) return;
  if (finishing) {
    // The request is settled and removed before Switch runs, so a builder can call Load or
    // LoadAsync itself: no loop is over the list then, and the new request waits for the next
    // call.
    finishing->progress_ = 1.0f;
    finishing->done_ = true;
  }
  std::erase_if(s.loads, [](const std::shared_ptr<AsyncLoad>& op) { return op->done_; });
  Switch(target);
}

bool Scenes::LoadImmediately(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return false;
  }
  Switch(std::string(name));
  return true;
}

// The registered builders are kept. Dropped loads are not marked done, so a handle still held
// stops advancing.
void Scenes::Reset() {
  auto& s = S();
  s.active.clear();
  s.pending.clear();
  s.hasPending = false;
  s.loads.clear();
}

}  // namespace engine
