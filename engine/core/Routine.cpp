/*
 * Runs coroutines as tasks in one scheduler state that has no lock. Start resumes a routine at
 * once; when it awaits, the awaiter writes into the task what it is waiting for, and RunDue or
 * RunEndOfFrame resumes it when that is met. Nested routines share their root's task and form a
 * stack, of which the innermost frame is resumed. A retired task leaves the lookup tables
 * immediately but stays in the task list until a later sweep.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

enum class WaitKind { None, Time, RealTime, NextFrame, EndOfFrame, Until };

struct RoutineTask {
  uint64_t id = 0;
  // A raw pointer that may outlive its target: check ownerLife before following it.
  Component* owner = nullptr;
  std::shared_ptr<ObjectLife> ownerLife;
  Routine::Handle root;
  std::vector<Routine::Handle> stack;  // root first; the running frame last
  WaitKind wait = WaitKind::None;
  // Measured on the scaled or the unscaled clock, depending on wait.
  int64_t wakeUs = 0;
  int waitFrame = 0;
  std::function<bool()> predicate;
  // While set, the coroutine is on the call stack and its frame must not be destroyed; Stop just
  // marks it then.
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

namespace {

// tasks owns every task; both maps hold plain pointers to those not yet retired.
struct SchedulerState {
  std::vector<std::unique_ptr<RoutineTask>> tasks;
  std::unordered_map<uint64_t, RoutineTask*> byId;
  std::unordered_map<const Component*, std::vector<RoutineTask*>> byOwner;
  uint64_t nextId = 1;
  size_t finishedCount = 0;
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}

std::string Describe(const RoutineTask& t) {
  if (t.owner && t.ownerLife && t.ownerLife->alive && t.owner->gameObject())
    return " on '" + t.owner->gameObject()->name() + "'";
  return "";
}

// Frees the coroutine frames of a task that is not running and forgets its bookkeeping.
void Retire(RoutineTask* t) {
  // A second call must do nothing, or finishedCount would count the task twice.
  if (t->finished && !t->root) return;
  if (t->root) {
    t->root.destroy();  // destroys the child frames it owns too
    t->root = {};
  }
  t->stack.clear();
  t->predicate = nullptr;
  t->finished = true;
  auto& s = S();
  s.byId.erase(t->id);
  if (t->owner) {
    // The owner's address serves purely as a key here, so this works after the owner has died.
    auto it = s.byOwner.find(t->owner);
    if (it != s.byOwner.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), t), v.end());
      if (v.empty()) s.byOwner.erase(it);
    }
  }
  ++s.finishedCount;
}

void Resume(RoutineTask* t) {
  if (t->stack.empty()) return;
  t->wait = WaitKind::None;
  t->predicate = nullptr;
  t->running = true;
  // Copied because the stack may grow or shrink during the resume, as children start and finish.
  Routine::Handle top = t->stack.back();
  top.resume();
  t->running = false;
  // A stop requested from inside the routine takes effect here, once control has left its frames.
  if (t->stopped) {
    Retire(t);
    return;
  }
  // Just the root is tested: a finished child passes control straight to its parent. A child's
  // exception is rethrown in the parent, so what arrives here is an error no routine in the chain
  // caught.
  if (t->root.done()) {
    if (auto err = t->root.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed") + Describe(*t) + ": " + e.what());
      } catch (...) {
        Log::Error("Routine failed" + Describe(*t));
      }
    }
    Retire(t);
  }
}

RoutineTask* TaskOf(Routine::Handle h) { return h ? h.promise().task : nullptr; }

void Compact() {
  auto& s = S();
  // Sweeps once at least 64 tasks are finished and they make up a quarter of the list: 100
  // finished of 400 are swept, 100 of 500 wait.
  if (s.finishedCount < 64 || s.finishedCount * 4 < s.tasks.size()) return;
  s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(),
                               [](const std::unique_ptr<RoutineTask>& t) { return t->finished; }),
                s.tasks.end());
  s.finishedCount = 0;
}

// A task started without an owner is never gone by this test.
bool OwnerGone(const RoutineTask& t) {
  return t.owner && (!t.ownerLife || !t.ownerLife->alive);
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  RoutineTask* t = h.promise().task;
  // The root stays on the stack when it ends, and control returns to Resume through the no-op
  // handle.
  if (t && t->stack.size() > 1 && t->stack.back() == h) {
    t->stack.pop_back();
    return t->stack.back();  // the awaiting routine goes on at once
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineTask* t = TaskOf(parent);
  // The child gets the parent's task, so its own waits are recorded where the scheduler looks.
  // Returning its handle starts it within the same resume.
  child.promise().task = t;
  if (t) t->stack.push_back(child);
  return child;
}

void Routine::ChildAwaiter::await_resume() {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineTask* t = TaskOf(h)) {
    t->wait = realtime ? WaitKind::RealTime : WaitKind::Time;
    t->wakeUs = (realtime ? Time::unscaledTimeUs() : Time::timeUs()) + Time::SecondsToUs(seconds);
    // RunDue skips tasks whose wait began in the current frame, so even a wait of zero seconds
    // lasts until a later one: begun in frame 10, it ends in frame 11 at the earliest.
    t->waitFrame = Time::frameCount();
  }
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineTask* t = TaskOf(h)) {
    t->wait = WaitKind::NextFrame;
    t->waitFrame = Time::frameCount();
  }
}

void EndOfFrameAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineTask* t = TaskOf(h)) {
    t->wait = WaitKind::EndOfFrame;
    t->waitFrame = Time::frameCount();
  }
}

void UntilAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineTask* t = TaskOf(h)) {
    t->wait = WaitKind::Until;
    t->waitFrame = Time::frameCount();
    t->predicate = std::move(predicate);
  }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (owner) {
    GameObject* go = owner->gameObject();
    if (!owner->alive() || !go || !go->activeInHierarchy()) {
      Log::Error("Routine couldn't be started because the game object '" +
                 std::string(go ? go->name() : "") + "' is inactive!");
      return {};
    }
  }
  auto& s = S();
  auto task = std::make_unique<RoutineTask>();
  RoutineTask* t = task.get();
  t->id = s.nextId++;
  t->owner = owner;
  if (owner) t->ownerLife = owner->life();
  // From here the task owns the coroutine frame, and Retire destroys it.
  t->root = routine.release();
  t->root.promise().task = t;
  t->stack.push_back(t->root);
  s.tasks.push_back(std::move(task));
  s.byId[t->id] = t;
  if (owner) s.byOwner[owner].push_back(t);
  RoutineId id{t->id};
  // The routine may finish inside this call. Its id is returned all the same, and IsRunning then
  // gives false.
  Resume(t);
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  auto& s = S();
  auto it = s.byId.find(id.value);
  if (it == s.byId.end()) return;
  RoutineTask* t = it->second;
  t->stopped = true;
  if (!t->running) Retire(t);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  auto& s = S();
  auto it = s.byOwner.find(owner);
  if (it == s.byOwner.end()) return;
  // A copy, because Retire removes tasks from the original list and erases the entry once it is
  // empty.
  std::vector<RoutineTask*> list = it->second;
  for (RoutineTask* t : list) {
    t->stopped = true;
    if (!t->running) Retire(t);
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) {
  auto& s = S();
  auto it = s.byId.find(id.value);
  return it != s.byId.end() && !it->second->stopped && !it->second->finished;
}

void RoutineScheduler::RunDue() {
  auto& s = S();
  const int frame = Time::frameCount();
  const int64_t now = Time::timeUs();
  const int64_t nowReal = Time::unscaledTimeUs();
  size_t n = s.tasks.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Reached by index because a resumed routine may start others and make the vector reallocate.
    // The task itself is on the heap and does not move.
    RoutineTask* t = s.tasks[i].get();
    if (t->finished || t->stopped || t->running) continue;
    if (OwnerGone(*t)) {
      t->stopped = true;
      Retire(t);
      continue;
    }
    if (t->waitFrame >= frame) continue;
    bool due = false;
    switch (t->wait) {
      case WaitKind::Time: due = now >= t->wakeUs; break;
      case WaitKind::RealTime: due = nowReal >= t->wakeUs; break;
      case WaitKind::NextFrame: due = true; break;
      // The predicate is called once per pass, and an empty one counts as met.
      case WaitKind::Until: due = !t->predicate || t->predicate(); break;
      // Left for RunEndOfFrame.
      case WaitKind::EndOfFrame:
      case WaitKind::None: due = false; break;
    }
    if (due && !t->stopped && !t->finished) Resume(t);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  auto& s = S();
  // Ids are gathered first and looked up again before use, since one resumed routine may stop
  // another. A routine that waits for the end of frame again during this pass is not resumed
  // twice.
  std::vector<uint64_t> due;
  for (auto& t : s.tasks)
    if (!t->finished && !t->stopped && t->wait == WaitKind::EndOfFrame) due.push_back(t->id);
  for (uint64_t id : due) {
    auto it = s.byId.find(id);
    if (it == s.byId.end()) continue;
    RoutineTask* t = it->second;
    if (t->stopped || t->finished || t->wait != WaitKind::EndOfFrame) continue;
    if (OwnerGone(*t)) {
      t->stopped = true;
      Retire(t);
      continue;
    }
    Resume(t);
  }
}

void RoutineScheduler::StopAll() {
  auto& s = S();
  for (auto& t : s.tasks)
    if (!t->finished) {
      t->stopped = true;
      if (!t->running) Retire(t.get());
    }
  s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(),
                               [](const std::unique_ptr<RoutineTask>& t) { return t->finished; }),
                s.tasks.end());
  s.finishedCount = 0;
}

// Counts the id table, as the task list may still hold finished tasks.
size_t RoutineScheduler::Count() { return S().byId.size(); }

}  // namespace engine
