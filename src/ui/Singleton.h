#pragma once
// One lazily created instance per class, alive until the process ends.
//
//   class UserManager : public Singleton<UserManager> { void Init() override; ... };
//   UserManager::Instance().Foo();
//
// `Init` runs after the fields have their initial values and before the instance is stored,
// so it must not read its own class's Instance.

#include <string>

#include "ui/SingletonException.h"
#include "ui/TypeName.h"

template <typename T>
class Singleton {
 public:
  static T& Instance() {
    if (!_Instance) {
      T* created = new T();
      created->Init();
      _Instance = created;
    }
    return *_Instance;
  }
  static bool HasInstance() { return _Instance != nullptr; }

  virtual ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  virtual void Init() {}

  // Test isolation only: forgets the instance so the next Instance() builds a fresh one.
  static void ResetInstanceForTests() {
    delete _Instance;
    _Instance = nullptr;
  }

 protected:
  Singleton() {
    if (_Instance)
      throw SingletonException("This " + TypeName<T>() + " Singleton Instance is not null !!!");
  }

 private:
  static inline T* _Instance = nullptr;
};
