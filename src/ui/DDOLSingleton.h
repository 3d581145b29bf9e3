#pragma once
// One component instance per class on the persistent object "DDOLGameObject", which survives
// every scene change. Created on first use.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

inline constexpr const char* kDDOLGameObjectName = "DDOLGameObject";

// The persistent host object, found by name or created (and marked to survive scene loads).
engine::GameObject* DDOLHostObject();

template <typename T>
class DDOLSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (!_Instance) {
      engine::GameObject* host = DDOLHostObject();
      _Instance = host->AddComponent<T>();
    }
    return _Instance.get();
  }
  static bool HasInstance() { return bool(_Instance); }

  void OnApplicationQuit() override { _Instance.reset(); }

 private:
  static inline engine::Ref<T> _Instance;
};
