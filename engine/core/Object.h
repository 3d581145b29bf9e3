#pragma once
// Base of everything that lives in a scene (game objects and components). An object carries a
// shared life flag: it stays usable until the end of the frame in which it was destroyed, and
// from then on every Ref to it reads null.

#include <cstddef>
#include <cstdint>
#include <functional>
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
  // Read from the object itself: the per-frame passes ask it of every component they visit,
  // and the shared flag lives elsewhere in memory. The two are always set together (MarkDead).
  bool alive() const { return !dead_; }
  // True from the call to Destroy until the object is gone.
  bool destroyPending() const { return destroyPending_; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  // Which of the two kinds of scene object this is: an exact test that costs a byte compare
  // where a dynamic_cast would walk the type's bases.
  bool isGameObject() const { return kind_ == Kind::GameObject; }
  bool isComponent() const { return kind_ == Kind::Component; }
  // Objects constructed since the program started (a reused object is not counted again).
  static uint64_t ConstructedCount();

 protected:
  friend class World;
  enum class Kind : uint8_t { Plain, GameObject, Component };
  explicit Object(Kind kind);
  // Ends this identity: every Ref made so far reads null; the object goes on under a new
  // instance id and a new life flag.
  void RenewIdentity();
  // Ends the object's life: every Ref reads null, and so does alive().
  void MarkDead() {
    life_->alive = false;
    dead_ = true;
  }
  std::shared_ptr<ObjectLife> life_;
  uint64_t id_;
  bool destroyPending_ = false;
  bool dead_ = false;  // the object's own copy of !life_->alive
  Kind kind_ = Kind::Plain;
};

// Destroys `object` (a GameObject with its children and components, or one component) at the
// end of the frame, or `delaySeconds` of game time later.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: hooks run now and every Ref reads null on return.
void DestroyImmediate(Object* object);

class GameObject;
// Takes `object` out of play at the end of the frame as Destroy would, but keeps it for reuse:
// until then it is as good as destroyed-pending (destroyPending() is true); at the end of the
// frame it is switched off (OnDisable, its routines stop), and it and everything in it (children,
// components) get a fresh identity, so that every Ref made before reads null and tweens on it
// end. Then `keep` receives it, inactive and under its old parent, to hold until it is reused
// with SetActive(true). Destroyed before the end of the frame (or with its scene), it is simply
// gone and `keep` is not called.
void Retire(GameObject* object, std::function<void(GameObject*)> keep);

}  // namespace engine
