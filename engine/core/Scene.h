#pragma once
// Scenes are named builder functions. Loading replaces the current scene at the end of the
// frame; objects marked to survive scene loads stay. A background load reports progress up to
// 0.9 and then waits until its activation is allowed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class Scenes;
  std::string scene_;
  float progress_ = 0;
  int framesLoading_ = 0;
  bool done_ = false;
};

class Scenes {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  // Replaces the current scene at the end of this frame. An unknown name logs an error and
  // changes nothing.
  static void Load(std::string_view name);
  // Starts a background load. Progress climbs to 0.9 over a few frames; the switch happens at
  // the end of the first frame on which the load is at 0.9 and activation is allowed.
  static std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);
  static const std::string& activeSceneName();
  static void DontDestroyOnLoad(GameObject* object);

  // Frame step: performs a requested switch (called by the runtime).
  static void ProcessSwitch();
  // Builds `name` now, replacing the current scene (start-up and tests).
  static bool LoadImmediately(std::string_view name);
  static void Reset();

  static constexpr int kBackgroundLoadFrames = 3;
};

}  // namespace engine
