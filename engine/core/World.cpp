#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeTable.h"

namespace engine {
namespace {

struct DelayedDestroy {
  Object* object;
  std::shared_ptr<ObjectLife> life;
  int64_t dueUs;
};

struct PendingRetire {
  GameObject* object;
  std::shared_ptr<ObjectLife> life;
  std::function<void(GameObject*)> keep;
};

using LifeQueue = std::vector<std::pair<Object*, std::shared_ptr<ObjectLife>>>;
using StartQueue = std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>>;

// Work lists lent out and handed back, so the frame's passes reuse their memory; a pass that
// runs inside another (a hook that activates or destroys) gets a list of its own.
template <typename V>
class Scratch {
 public:
  explicit Scratch(std::vector<V>& pool) : pool_(pool) {
    if (!pool_.empty()) {
      list_ = std::move(pool_.back());
      pool_.pop_back();
    }
  }
  ~Scratch() {
    list_.clear();
    pool_.push_back(std::move(list_));
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  V& operator*() { return list_; }
  V* operator->() { return &list_; }

 private:
  std::vector<V>& pool_;
  V list_;
};

struct State {
  std::array<std::vector<std::unique_ptr<GameObject>>, 2> roots;  // 0 scene, 1 persistent
  std::array<size_t, 2> rootHoles{0, 0};  // empty places left by a batch of destroys
  int batchDepth = 0;                     // inside a batch of destroys (end of frame, scene unload)
  int destroyDepth = 0;                   // DestroyNow calls in progress (hooks may destroy more)
  std::vector<std::vector<GameObject*>> objectLists;
  std::vector<std::vector<Component*>> componentLists;
  std::vector<LifeQueue> lifeQueues;
  std::vector<StartQueue> startQueues;
  std::vector<Component*> components;  // creation order; null where destroyed
  // Beside each component: the per-frame hooks it was found to leave empty (Component's
  // kNo... bits), read without touching the component itself.
  std::vector<unsigned char> emptyHooks;
  // Per hook (FixedUpdate, Update, LateUpdate): the registry slots not known to leave it empty,
  // ascending, so a pass visits them without scanning the whole registry. Entries that have
  // since been learnt empty or destroyed stay until the next filter (they are skipped as before).
  struct HookSlots {
    std::vector<uint32_t> slots;
    size_t filteredAt = 0;  // `hookDirt` at the last filter
  };
  std::array<HookSlots, 3> hookSlots;
  size_t hookDirt = 0;       // slots learnt empty or destroyed, ever
  size_t registryEpoch = 0;  // bumped when the registry is renumbered (compacted or cleared)
  // The same learnt by type: a hook one object of a type leaves empty, every object of it does.
  // Keyed by the type_info's address: one per type in our program, and hashed without reading
  // the type's name (a second copy of a type would only learn on its own).
  TypeTable<unsigned char> typeEmptyHooks;
  bool typeHooksLearnt = false;  // spread to the registry at the end of the frame
  size_t deadComponents = 0;
  // Life handles travel with the pointers: a queued component may be destroyed (and freed at the
  // end of the frame) before its Start comes round.
  StartQueue startQueue;
  LifeQueue destroyQueue;
  std::vector<DelayedDestroy> delayed;
  std::vector<PendingRetire> retireQueue;
  std::vector<std::unique_ptr<GameObject>> graveObjects;
  std::vector<std::unique_ptr<Component>> graveComponents;
  std::array<std::function<void()>, size_t(FramePhase::Count)> hooks;
  std::vector<std::function<void()>> frameEndHooks;
  int64_t fixedAccumUs = 0;
  bool inFrame = false;
};

State& S() {
  static State s;
  return s;
}

void SubtreePreOrder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (GameObject* c : go->children()) SubtreePreOrder(c, out);
}

// The objects whose active state can follow a change of go's own: go, and below it every
// object whose chain of own flags up to go is on (an object switched off itself stays off, and
// so does everything under it).
void ActivationSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (GameObject* c : go->children())
    if (c->activeSelf()) ActivationSubtree(c, out);
}

// Whether the object or an ancestor is waiting for its end-of-frame destroy.
bool Doomed(const GameObject* go) {
  for (; go; go = go->parent())
    if (go->destroyPending()) return true;
  return false;
}

void RunHook(FramePhase p) {
  auto& h = S().hooks[size_t(p)];
  if (h) h();
}

// The end-of-frame destroys and scene unloads take many objects out of one list: their places
// are left empty and closed up on the next read, so each removal costs the same however long
// the list. Only the batch's own destroys do this, not those made by their hooks.
class DestroyBatch {
 public:
  DestroyBatch() { ++S().batchDepth; }
  ~DestroyBatch() { --S().batchDepth; }
  DestroyBatch(const DestroyBatch&) = delete;
  DestroyBatch& operator=(const DestroyBatch&) = delete;
};

class DestroyDepth {
 public:
  DestroyDepth() { ++S().destroyDepth; }
  ~DestroyDepth() { --S().destroyDepth; }
  DestroyDepth(const DestroyDepth&) = delete;
  DestroyDepth& operator=(const DestroyDepth&) = delete;
};

template <typename F>
void ForEachLiveComponent(F&& f) {
  auto& list = S().components;
  size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->alive()) continue;
    f(c);
  }
}

int HookListOf(unsigned char hook) {
  return hook == Component::kNoFixedUpdate ? 0 : hook == Component::kNoUpdate ? 1 : 2;
}

// Rebuilds every hook's slot list from the registry (after it was renumbered).
void RebuildHookSlots() {
  State& s = S();
  for (int h = 0; h < 3; ++h) {
    auto& list = s.hookSlots[size_t(h)];
    list.slots.clear();
    const unsigned char bit = static_cast<unsigned char>(1u << h);
    for (size_t i = 0; i < s.components.size(); ++i)
      if (s.components[i] && !(s.emptyHooks[i] & bit)) list.slots.push_back(uint32_t(i));
    list.filteredAt = s.hookDirt;
  }
}

// A per-frame hook pass: the components known to leave that hook empty are passed over. Visits
// the same slots in the same order as a walk over the whole registry, from its first slot to the
// last one present when the pass began.
template <typename F>
void ForEachWithHook(unsigned char hook, F&& f) {
  State& s = S();
  const size_t n = s.components.size();
  auto& list = s.hookSlots[size_t(HookListOf(hook))];
  if ((s.hookDirt - list.filteredAt) * 4 > list.slots.size()) {
    size_t w = 0;
    for (uint32_t i : list.slots)
      if (s.components[i] && !(s.emptyHooks[i] & hook)) list.slots[w++] = i;
    list.slots.resize(w);
    list.filteredAt = s.hookDirt;
  }
  // One slot of the pass, as a walk over the whole registry takes it.
  auto visit = [&](size_t i) {
    if (i >= s.components.size() || (s.emptyHooks[i] & hook)) return;
    Component* c = s.components[i];
    if (!c || !c->alive()) return;
    f(c);
    if (i >= s.components.size() || s.components[i] != c) return;  // gone
    const unsigned char empty = c->emptyHooks();
    if (!(empty & ~s.emptyHooks[i])) return;
    s.emptyHooks[i] |= empty;
    ++s.hookDirt;
    unsigned char& learnt = s.typeEmptyHooks.At(&typeid(*c));
    if (empty & ~learnt) {
      learnt |= empty;
      s.typeHooksLearnt = true;
    }
  };
  // Slots added during the pass are at n or beyond: they wait for the next frame.
  const size_t epoch = s.registryEpoch;
  for (size_t k = 0; k < list.slots.size(); ++k) {
    const size_t i = list.slots[k];
    if (i >= n) return;
    visit(i);
    if (s.registryEpoch != epoch) {
      // Renumbered by a hook (a scene loaded at once): on over the registry slot by slot.
      for (size_t j = i + 1; j < n; ++j) visit(j);
      return;
    }
  }
}

// What the types have taught, to every component of them (rare: once per type and hook).
void SpreadTypeHooks() {
  State& s = S();
  if (!s.typeHooksLearnt) return;
  s.typeHooksLearnt = false;
  for (size_t i = 0; i < s.components.size(); ++i)
    if (Component* c = s.components[i]) {
      const unsigned char* learnt = s.typeEmptyHooks.Find(&typeid(*c));
      if (learnt && (*learnt & ~s.emptyHooks[i])) {
        s.emptyHooks[i] |= *learnt;
        ++s.hookDirt;
      }
    }
}

}  // namespace

void World::CompactRoots(size_t slot) {
  auto& roots = S().roots[slot];
  size_t n = 0;
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i]) {
      roots[i]->ownedIndex_ = n;
      if (n != i) roots[n] = std::move(roots[i]);
      ++n;
    }
  roots.resize(n);
  S().rootHoles[slot] = 0;
}

std::vector<std::unique_ptr<GameObject>>& World::Roots(int slot) {
  const size_t i = slot == 1 ? 1 : 0;
  if (S().rootHoles[i]) CompactRoots(i);
  return S().roots[i];
}

void World::AddRoot(int slot, std::unique_ptr<GameObject> root) {
  auto& roots = S().roots[size_t(slot == 1 ? 1 : 0)];
  root->ownedIndex_ = roots.size();
  roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* go, bool leaveHole) {
  State& s = S();
  const size_t first = go->sceneSlot_ == 1 ? 1 : 0;
  for (size_t slot : {first, 1 - first}) {
    auto& roots = s.roots[slot];
    if (!leaveHole && s.rootHoles[slot]) CompactRoots(slot);
    size_t i = go->ownedIndex_;
    if (i >= roots.size() || roots[i].get() != go)
      for (i = 0; i < roots.size(); ++i)
        if (roots[i].get() == go) break;
    if (i == roots.size()) continue;
    std::unique_ptr<GameObject> out = std::move(roots[i]);
    if (leaveHole) {
      ++s.rootHoles[slot];
      if (s.rootHoles[slot] > 32 && s.rootHoles[slot] * 2 > roots.size()) CompactRoots(slot);
    } else {
      roots.erase(roots.begin() + long(i));
      for (; i < roots.size(); ++i) roots[i]->ownedIndex_ = i;
    }
    return out;
  }
  return nullptr;
}

void World::RegisterComponent(Component* c) {
  State& s = S();
  c->registryIndex_ = s.components.size();
  s.components.push_back(c);
  const unsigned char* learnt = s.typeEmptyHooks.Find(&typeid(*c));
  const unsigned char empty = c->emptyHooks() | (learnt ? *learnt : 0);
  s.emptyHooks.push_back(empty);
  for (int h = 0; h < 3; ++h)
    if (!(empty & (1u << h))) s.hookSlots[size_t(h)].slots.push_back(uint32_t(c->registryIndex_));
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  S().startQueue.emplace_back(c, c->life());
}

void World::QueueDestroy(Object* o, double delaySeconds) {
  if (!o || !o->alive()) return;
  if (delaySeconds > 0) {
    S().delayed.push_back({o, o->life(), Time::timeUs() + Time::SecondsToUs(delaySeconds)});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  S().destroyQueue.emplace_back(o, o->life());
}

void World::QueueRetire(GameObject* go, std::function<void(GameObject*)> keep) {
  if (!go || !go->alive() || go->destroyPending_) return;
  go->destroyPending_ = true;
  S().retireQueue.push_back({go, go->life(), std::move(keep)});
}

void World::ActivationChanged(GameObject* root, bool /*nowActive*/) {
  Scratch<std::vector<GameObject*>> subtree(S().objectLists);
  Scratch<std::vector<Component*>> comps(S().componentLists);
  ActivationSubtree(root, *subtree);
  for (GameObject* go : *subtree) {
    if (!go->alive()) continue;
    bool should = go->activeSelf_ && (!go->parent_ || go->parent_->activeInHierarchy_);
    if (should == go->activeInHierarchy_) continue;
    go->SetActiveFlag(should);
    // A copy: hooks may add or remove components.
    comps->assign(go->components().begin(), go->components().end());
    if (should) {
      for (Component* c : *comps) {
        if (!c->alive() || !go->activeInHierarchy_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        if (c->alive() && c->enabled_ && !c->onEnabledCalled_ && go->activeInHierarchy_) {
          c->onEnabledCalled_ = true;
          c->OnEnable();
          QueueStart(c);
        }
      }
    } else {
      for (Component* c : *comps) {
        if (!c->alive()) continue;
        if (c->onEnabledCalled_) {
          c->onEnabledCalled_ = false;
          c->OnDisable();
        }
        RoutineScheduler::StopAllOf(c);
      }
    }
  }
}

void World::ComponentEnabledChanged(Component* c) {
  GameObject* go = c->gameObject_;
  if (!go || !go->activeInHierarchy_ || !c->awoken_ || !c->alive()) return;
  if (c->enabled_ && !c->onEnabledCalled_) {
    c->onEnabledCalled_ = true;
    c->OnEnable();
    QueueStart(c);
  } else if (!c->enabled_ && c->onEnabledCalled_) {
    c->onEnabledCalled_ = false;
    c->OnDisable();
  }
}

namespace {

void KillComponent(Component* c) {
  // Hooks first, then the life flag, then the registry slot.
  if (c->alive()) {
    RoutineScheduler::StopAllOf(c);
  }
}

}  // namespace

void World::DestroyNow(Object* o) {
  if (!o || !o->alive()) return;
  State& s = S();
  DestroyDepth depth;
  if (auto* c = dynamic_cast<Component*>(o)) {
    GameObject* go = c->gameObject_;
    if (go && go->transform_ == c) {
      Log::Error("Destroying the transform component is not allowed; destroy the object instead: " +
                 go->name());
      return;
    }
    if (c->onEnabledCalled_) {
      c->onEnabledCalled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    if (!c->alive()) return;
    KillComponent(c);
    c->MarkDead();
    if (c->registryIndex_ < s.components.size() && s.components[c->registryIndex_] == c) {
      s.components[c->registryIndex_] = nullptr;
      ++s.deadComponents;
      ++s.hookDirt;
    }
    if (go) {
      auto& order = go->componentOrder_;
      order.erase(std::remove(order.begin(), order.end(), c), order.end());
      for (auto it = go->components_.begin(); it != go->components_.end(); ++it)
        if (it->get() == c) {
          s.graveComponents.push_back(std::move(*it));
          go->components_.erase(it);
          break;
        }
    }
    return;
  }

  auto* go = dynamic_cast<GameObject*>(o);
  if (!go) return;
  Scratch<std::vector<GameObject*>> subtree(s.objectLists);
  Scratch<std::vector<Component*>> comps(s.componentLists);
  SubtreePreOrder(go, *subtree);
  // OnDisable for what was running, then OnDestroy for everything that woke. Each object's
  // components are copied first: hooks may add or remove components.
  for (GameObject* g : *subtree) {
    comps->assign(g->componentOrder_.begin(), g->componentOrder_.end());
    for (Component* c : *comps) {
      if (!c->alive()) continue;
      if (c->onEnabledCalled_) {
        c->onEnabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : *subtree) {
    comps->assign(g->componentOrder_.begin(), g->componentOrder_.end());
    for (Component* c : *comps) {
      if (!c->alive()) continue;
      if (c->awoken_) c->OnDestroy();
    }
  }
  if (!go->alive()) return;  // a hook destroyed it already
  for (GameObject* g : *subtree) {
    for (Component* c : g->componentOrder_) {
      if (!c->alive()) continue;
      KillComponent(c);
      c->MarkDead();
      if (c->registryIndex_ < s.components.size() && s.components[c->registryIndex_] == c) {
        s.components[c->registryIndex_] = nullptr;
        ++s.deadComponents;
        ++s.hookDirt;
      }
    }
    g->MarkDead();
    g->SetActiveFlag(false);
  }
  // Detach from the parent or the scene; the memory stays until the end of the frame so raw
  // pointers held during this frame remain valid.
  const bool leaveHole = s.batchDepth > 0 && s.destroyDepth == 1;
  std::unique_ptr<GameObject> owned =
      go->parent_ ? go->parent_->DetachChild(go, leaveHole) : TakeRoot(go, leaveHole);
  if (owned) s.graveObjects.push_back(std::move(owned));
}

void World::DestroyAllInSlot(int slot) {
  auto& roots = Roots(slot);
  // Copy: destroying detaches roots from the list.
  std::vector<GameObject*> list;
  list.reserve(roots.size());
  for (auto& r : roots) list.push_back(r.get());
  DestroyBatch batch;
  for (GameObject* g : list)
    if (g->alive()) DestroyNow(g);
}

void World::ProcessDestroys() {
  State& s = S();
  // Delayed destroys that are due join the queue.
  if (!s.delayed.empty()) {
    int64_t now = Time::timeUs();
    size_t keep = 0;
    for (size_t i = 0; i < s.delayed.size(); ++i) {
      DelayedDestroy& d = s.delayed[i];
      if (!d.life->alive) continue;
      if (d.dueUs <= now) {
        if (!d.object->destroyPending_) {
          d.object->destroyPending_ = true;
          s.destroyQueue.emplace_back(d.object, d.life);
        }
      } else {
        if (keep != i) s.delayed[keep] = std::move(d);
        ++keep;
      }
    }
    s.delayed.erase(s.delayed.begin() + long(keep), s.delayed.end());
  }
  // OnDestroy hooks may destroy more objects: drain until quiet (bounded).
  {
    DestroyBatch batch;
    for (int pass = 0; pass < 64 && !s.destroyQueue.empty(); ++pass) {
      Scratch<LifeQueue> queue(s.lifeQueues);
      queue->swap(s.destroyQueue);
      for (auto& [obj, life] : *queue)
        if (life->alive) DestroyNow(obj);
    }
  }
  // Retired objects that were not destroyed meanwhile: switched off, then a fresh identity for
  // the object and everything in it, then handed to their keeper.
  if (!s.retireQueue.empty()) {
    std::vector<PendingRetire> queue;
    queue.swap(s.retireQueue);
    Scratch<std::vector<GameObject*>> subtree(s.objectLists);
    for (PendingRetire& r : queue) {
      if (!r.life->alive) continue;
      GameObject* go = r.object;
      go->destroyPending_ = false;
      go->SetActive(false);
      if (!r.life->alive) continue;  // a hook destroyed it
      subtree->clear();
      SubtreePreOrder(go, *subtree);
      for (GameObject* g : *subtree) {
        for (Component* c : g->componentOrder_) {
          if (!c->alive()) continue;
          RoutineScheduler::StopAllOf(c);
          c->RenewIdentity();
          // A Start still queued belonged to the old identity: queue it again when it wakes.
          if (!c->started_) c->startQueued_ = false;
        }
        g->RenewIdentity();
      }
      if (r.keep) r.keep(go);
    }
  }
  s.graveComponents.clear();
  s.graveObjects.clear();
  // Compact the component registry now and then.
  if (s.deadComponents > 256 && s.deadComponents * 2 > s.components.size()) {
    std::vector<Component*> live;
    std::vector<unsigned char> hooks;
    live.reserve(s.components.size() - s.deadComponents);
    hooks.reserve(live.capacity());
    for (size_t i = 0; i < s.components.size(); ++i)
      if (Component* c = s.components[i]) {
        c->registryIndex_ = live.size();
        live.push_back(c);
        hooks.push_back(s.emptyHooks[i]);
      }
    s.components.swap(live);
    s.emptyHooks.swap(hooks);
    s.deadComponents = 0;
    ++s.registryEpoch;
    RebuildHookSlots();
  }
}

size_t World::ComponentCount() {
  return S().components.size() - S().deadComponents;
}

void World::SetPhaseHook(FramePhase phase, std::function<void()> hook) {
  S().hooks[size_t(phase)] = std::move(hook);
}

void World::AddFrameEndHook(std::function<void()> hook) {
  S().frameEndHooks.push_back(std::move(hook));
}

namespace {

// A fault inside one component's call ends that call only: the frame and the game go on. Each
// distinct fault is logged once (a fault that repeats every frame would flood the log).
template <typename Call>
void Guarded(Component* c, const char* phase, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogFrameFault(c, phase, e.what());
  } catch (...) {
    LogFrameFault(c, phase, "an unknown exception");
  }
}

}  // namespace

void LogFrameFault(const Component* c, const char* phase, const std::string& what) {
  static std::set<std::string> seen;
  std::string line = std::string("frame: ") + phase;
  if (c)
    line += " of " + std::string(*c->typeName() ? c->typeName() : "a component") + " on \"" +
            c->gameObject()->name() + "\"";
  line += " failed: " + what;
  if (seen.size() >= 256 || !seen.insert(line).second) return;
  Log::Error(line + " (logged once; the game goes on)");
}

void World::Step(int64_t unscaledDeltaUs) {
  State& s = S();
  s.inFrame = true;
  Time::BeginFrame(unscaledDeltaUs);

  // Input.
  RunHook(FramePhase::Input);

  // Start for everything enabled since the last frame, before its first fixed step or Update.
  for (int pass = 0; pass < 16 && !s.startQueue.empty(); ++pass) {
    Scratch<StartQueue> queue(s.startQueues);
    queue->swap(s.startQueue);
    for (auto& [c, life] : *queue) {
      if (!life->alive) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      // An object destroyed in the frame it was made never starts.
      if (c->destroyPending() || Doomed(c->gameObject())) continue;
      c->started_ = true;
      Component* starting = c;  // clang 14 cannot capture a structured binding
      Guarded(starting, "Start", [starting] { starting->Start(); });
    }
  }

  // Fixed steps due (on the scaled clock, at most a few per frame).
  const int64_t fixedUs = 1000000 / Time::kFixedStepsPerSecond;
  s.fixedAccumUs += Time::deltaUs();
  for (int i = 0; i < 5 && s.fixedAccumUs >= fixedUs; ++i) {
    s.fixedAccumUs -= fixedUs;
    ForEachWithHook(Component::kNoFixedUpdate, [](Component* c) {
      if (c->started_ && c->isActiveAndEnabled())
        Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    });
  }
  if (s.fixedAccumUs > fixedUs) s.fixedAccumUs = fixedUs;

  // Update.
  ForEachWithHook(Component::kNoUpdate, [](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) Guarded(c, "Update", [c] { c->Update(); });
  });

  RoutineScheduler::RunDue();
  RunHook(FramePhase::Tweens);

  ForEachWithHook(Component::kNoLateUpdate, [](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
  });

  RunHook(FramePhase::Draw);
  RoutineScheduler::RunEndOfFrame();
  ProcessDestroys();
  Scenes::ProcessSwitch();
  SpreadTypeHooks();
  s.inFrame = false;
  // Index loop: a hook may add hooks.
  for (size_t i = 0; i < s.frameEndHooks.size(); ++i) {
    auto hook = s.frameEndHooks[i];
    hook();
  }
}

void World::StepHeadless() {
  Step(Time::HeadlessDeltaUs());
}

void World::BroadcastApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component* c) {
    if (c->awoken_) c->OnApplicationPause(paused);
  });
}

void World::BroadcastApplicationQuit() {
  ForEachLiveComponent([](Component* c) {
    if (c->awoken_) c->OnApplicationQuit();
  });
}

void World::Reset() {
  State& s = S();
  RoutineScheduler::StopAll();
  for (int slot = 1; slot >= 0; --slot) DestroyAllInSlot(slot);
  s.destroyQueue.clear();
  s.delayed.clear();
  s.retireQueue.clear();
  s.startQueue.clear();
  s.graveComponents.clear();
  s.graveObjects.clear();
  s.components.clear();
  s.emptyHooks.clear();
  for (auto& list : s.hookSlots) list.slots.clear();
  ++s.registryEpoch;
  s.deadComponents = 0;
  s.fixedAccumUs = 0;
  s.frameEndHooks.clear();
  Scenes::Reset();
  Time::Reset();
}

}  // namespace engine
