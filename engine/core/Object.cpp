/*
 * Gives objects their id and life flag, and hands requests to end them to World. The free
 * functions ignore null and dead objects, so World receives live ones.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Shared by new and renewed objects, so an id is not handed out twice.
uint64_t g_nextId = 1;
uint64_t g_constructed = 0;
}  // namespace

Object::Object() : Object(Kind::Plain) {}
Object::Object(Kind kind)
    : life_(std::allocate_shared<ObjectLife>(BlockPool::Allocator<ObjectLife>())),
      id_(g_nextId++),
      kind_(kind) {
  ++g_constructed;
}
Object::~Object() {
  MarkDead();
}

uint64_t Object::ConstructedCount() {
  return g_constructed;
}

void Object::RenewIdentity() {
  // Existing Refs share the old flag. It must be cleared before being replaced, or they would go
  // on reading the object as alive.
  life_->alive = false;
  life_ = std::allocate_shared<ObjectLife>(BlockPool::Allocator<ObjectLife>());
  dead_ = false;
  id_ = g_nextId++;
  destroyPending_ = false;
}

void Retire(GameObject* object, std::function<void(GameObject*)> keep) {
  if (!object || !object->alive()) return;
  World::QueueRetire(object, std::move(keep));
}

void Destroy(Object* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  World::QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
  if (!object || !object->alive()) return;
  World::DestroyNow(object);
}

}  // namespace engine
