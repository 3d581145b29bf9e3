#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object()
    : life_(std::allocate_shared<ObjectLife>(BlockPool::Allocator<ObjectLife>())),
      id_(g_nextId++) {}
Object::~Object() { life_->alive = false; }

void Destroy(Object* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  World::QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
  if (!object || !object->alive()) return;
  World::DestroyNow(object);
}

}  // namespace engine
