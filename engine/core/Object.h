#pragma once
// Base of everything that lives in a scene (game objects and components). An object carries a
// shared life flag: it stays usable until the end of the frame in which it was destroyed, and
// from then on every Ref to it reads null.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/core/BlockPool.h"

namespace engine {

struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come from the block pool (a board's pieces are made and dropped
  // dozens at a time).
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }
  static void* operator new(std::size_t size, std::align_val_t a) {
    return ::operator new(size, a);
  }
  static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
    ::operator delete(p, size, a);
  }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}

  uint64_t instanceId() const { return id_; }
  // False once the object has been destroyed for good (end of frame, or DestroyImmediate).
  bool alive() const { return life_->alive; }
  // True from the call to Destroy until the object is gone.
  bool destroyPending() const { return destroyPending_; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 protected:
  friend class World;
  std::shared_ptr<ObjectLife> life_;
  uint64_t id_;
  bool destroyPending_ = false;
};

// Destroys `object` (a GameObject with its children and components, or one component) at the
// end of the frame, or `delaySeconds` of game time later.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: hooks run now and every Ref reads null on return.
void DestroyImmediate(Object* object);

}  // namespace engine
