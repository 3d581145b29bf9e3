/*
 * Turns input that arrives at arbitrary times into a state that holds still for a frame. The feed
 * calls check their arguments and queue events or text. BeginFrame then clears the last frame's
 * presses and releases, applies what it may from the queue, refreshes the simulated touch and
 * calls the listeners, after which the getters read the result. Everything lives in one State
 * reached through S(), so fed input stays invisible to the getters until BeginFrame has run.
 */
#include "engine/input/Input.h"

#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr size_t kKeys = size_t(KeyCode::Count);

enum class EventType { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };

// One struct serves both kinds of event: moves and cancels leave button at 0 without it being
// read, and pointer events leave key at None.
struct Event {
  EventType type;
  Vector2 position;
  int button = 0;
  KeyCode key = KeyCode::None;
  bool isPointer() const { return type != EventType::KeyDown && type != EventType::KeyUp; }
};

struct State {
  // Mouse.
  std::array<bool, Input::kMouseButtons> held{}, down{}, up{};
  Vector2 position;
  Vector2 previousPosition;
  // The simulated touch.
  bool touchVisible = false;  // held, or released / canceled this frame
  // Keeps BeginFrame from overwriting Began, Ended or Canceled with Moved or Stationary in the
  // very frame that set them.
  bool touchChanged = false;  // the left button went down or up this frame
  Touch touch;
  bool simulateTouch = true;
  // Keys.
  std::bitset<kKeys> keyHeld, keyDown, keyUp;
  // Text.
  std::string text;
  // Collects fed text until BeginFrame hands it over, so text fed in mid-frame does not show in
  // inputString before the next one.
  std::string pendingText;
  // Queue.
  std::vector<Event> queue;
  bool overflowWarned = false;
  // Listeners.
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextListenerId = 1;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// constructed.
State& S() {
  static State s;
  return s;
}

bool ValidButton(int b) {
  return b >= 0 && b < Input::kMouseButtons;
}
// Excludes None and Count, so a key that passes can index the bitsets directly. ApplyKey relies on
// the feed calls having checked this.
bool ValidKey(KeyCode k) {
  return k > KeyCode::None && k < KeyCode::Count;
}

void Enqueue(const Event& e) {
  State& s = S();
  // Consecutive moves only matter by their last position.
  if (e.type == EventType::PointerMove && !s.queue.empty() &&
      s.queue.back().type == EventType::PointerMove) {
    // Merging comes before the size check, so a move that follows a move still updates the
    // position when the queue is full. A press or release between two moves keeps them apart.
    s.queue.back().position = e.position;
    return;
  }
  if (s.queue.size() >= Input::kMaxQueuedEvents) {
    if (!s.overflowWarned) {
      s.overflowWarned = true;
      Log::Warning("Input: too many events waiting for a frame; dropping new ones");
    }
    return;
  }
  s.queue.push_back(e);
}

// Applies one pointer event; returns true when it pressed or released something.
bool ApplyPointer(const Event& e) {
  State& s = S();
  switch (e.type) {
    case EventType::PointerMove:
      s.position = e.position;
      return false;
    case EventType::PointerDown:
      s.position = e.position;
      // A repeated press still updates the position, but returning false leaves the pointer open
      // for later events in the same frame.
      if (s.held[size_t(e.button)]) return false;
      s.held[size_t(e.button)] = true;
      s.down[size_t(e.button)] = true;
      if (e.button == 0) {
        s.touchVisible = true;
        s.touchChanged = true;
        s.touch.phase = TouchPhase::Began;
      }
      return true;
    case EventType::PointerUp:
      s.position = e.position;
      if (!s.held[size_t(e.button)]) return false;
      s.held[size_t(e.button)] = false;
      s.up[size_t(e.button)] = true;
      if (e.button == 0) {
        s.touchChanged = true;
        s.touch.phase = TouchPhase::Ended;
      }
      return true;
    case EventType::PointerCancel: {
      // One cancel releases every held button together. With none held it changes nothing, and
      // later pointer events still apply this frame.
      bool any = false;
      for (int b = 0; b < Input::kMouseButtons; ++b)
        if (s.held[size_t(b)]) {
          s.held[size_t(b)] = false;
          s.up[size_t(b)] = true;
          any = true;
          if (b == 0) {
            s.touchChanged = true;
            s.touch.phase = TouchPhase::Canceled;
          }
        }
      return any;
    }
    default:
      return false;
  }
}

// Returns true only on a real change, which makes BeginFrame hold back further events of this key.
// A release of a key that is not held is ignored.
bool ApplyKey(const Event& e) {
  State& s = S();
  size_t k = size_t(e.key);
  if (e.type == EventType::KeyDown) {
    if (s.keyHeld[k]) return false;  // auto-repeat
    s.keyHeld[k] = true;
    s.keyDown[k] = true;
    return true;
  }
  if (!s.keyHeld[k]) return false;
  s.keyHeld[k] = false;
  s.keyUp[k] = true;
  return true;
}

}  // namespace

// ---- state ---------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && S().down[size_t(button)];
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && S().held[size_t(button)];
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && S().up[size_t(button)];
}
Vector3 Input::mousePosition() {
  return {S().position.x, S().position.y, 0};
}

bool Input::simulateTouchWithMouse() {
  return S().simulateTouch;
}
void Input::SetSimulateTouchWithMouse(bool on) {
  S().simulateTouch = on;
}

// Switching the simulation off only hides the touch: its state is still tracked, so switching it
// on during a press reveals the touch already under way.
int Input::touchCount() {
  return S().simulateTouch && S().touchVisible ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (" +
               std::to_string(touchCount()) + " touches)");
    Touch none;
    none.fingerId = -1;
    return none;
  }
  return S().touch;
}

bool Input::GetKeyDown(KeyCode key) {
  return ValidKey(key) && S().keyDown[size_t(key)];
}
bool Input::GetKey(KeyCode key) {
  return ValidKey(key) && S().keyHeld[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return ValidKey(key) && S().keyUp[size_t(key)];
}

bool Input::anyKey() {
  const State& s = S();
  if (s.keyHeld.any()) return true;
  for (bool h : s.held)
    if (h) return true;
  return false;
}

bool Input::anyKeyDown() {
  const State& s = S();
  if (s.keyDown.any()) return true;
  for (bool d : s.down)
    if (d) return true;
  return false;
}

const std::string& Input::inputString() {
  return S().text;
}

// ---- feeding -------------------------------------------------------------------------------

void Input::FeedPointerDown(float x, float y, int button) {
  if (!ValidButton(button)) return;
  Enqueue({EventType::PointerDown, {x, y}, button});
}
void Input::FeedPointerMove(float x, float y) {
  Enqueue({EventType::PointerMove, {x, y}});
}
void Input::FeedPointerUp(float x, float y, int button) {
  if (!ValidButton(button)) return;
  Enqueue({EventType::PointerUp, {x, y}, button});
}
void Input::FeedPointerCancel() {
  Enqueue({EventType::PointerCancel, {}});
}

void Input::FeedKeyDown(KeyCode key) {
  if (!ValidKey(key)) return;
  Enqueue({EventType::KeyDown, {}, 0, key});
}
void Input::FeedKeyUp(KeyCode key) {
  if (!ValidKey(key)) return;
  Enqueue({EventType::KeyUp, {}, 0, key});
}

void Input::FeedText(std::string_view utf8) {
  State& s = S();
  // The limit is 4096 * 4 = 16384 bytes. A chunk that would exceed it is dropped whole rather than
  // cut in the middle of a UTF-8 sequence.
  if (s.pendingText.size() + utf8.size() > kMaxQueuedEvents * 4) return;
  s.pendingText.append(utf8);
}

size_t Input::pendingEvents() {
  // Waiting text counts as one event whatever its length: two queued events and ten typed
  // characters give 3.
  return S().queue.size() + (S().pendingText.empty() ? 0 : 1);
}

// ---- frame ---------------------------------------------------------------------------------

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.reset();
  s.keyUp.reset();
  s.text = std::move(s.pendingText);
  // A moved-from string holds an unspecified value, so it is emptied explicitly; otherwise old
  // text might be delivered again.
  s.pendingText.clear();
  // Saved before events are applied, so that the touch's delta covers this frame's movement alone.
  s.previousPosition = s.position;
  // A touch lifted last frame is gone now.
  if (s.touchVisible &&
      (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
    s.touchVisible = false;
  // Hiding the old touch has to precede the event loop: done afterwards, it would hide a release
  // applied this frame before any caller saw Ended.
  s.touchChanged = false;

  // Apply in order. After a press or release of the pointer, the rest of the pointer events
  // wait for the next frame; likewise per key.
  bool pointerClosed = false;
  // Keys close one by one: with A down, A up, B down queued, this frame applies A down and B down
  // while A up waits. Events of different keys can thus take effect out of feed order; those of
  // one key cannot.
  std::bitset<kKeys> keyClosed;
  std::vector<Event> later;
  for (const Event& e : s.queue) {
    if (e.isPointer()) {
      if (pointerClosed) {
        later.push_back(e);
        continue;
      }
      if (ApplyPointer(e)) pointerClosed = true;
    } else {
      size_t k = size_t(e.key);
      if (keyClosed[k]) {
        later.push_back(e);
        continue;
      }
      if (ApplyKey(e)) keyClosed[k] = true;
    }
  }
  // Held-back events keep their order and stand ahead of anything fed later.
  s.queue.swap(later);
  if (s.queue.size() < kMaxQueuedEvents) s.overflowWarned = false;

  // The simulated touch follows the left button.
  if (s.touchVisible) {
    s.touch.fingerId = 0;
    s.touch.position = s.position;
    bool began = s.touchChanged && s.touch.phase == TouchPhase::Began;
    // On the press frame the jump from the old pointer position is not finger movement, so the
    // delta is zero. Later, going from (100, 50) to (104, 50) gives (4, 0) and the phase Moved.
    s.touch.deltaPosition = began ? Vector2{} : s.position - s.previousPosition;
    if (!s.touchChanged)
      s.touch.phase =
          s.touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }

  // Listeners may add or remove listeners: iterate over a copy.
  auto listeners = s.listeners;
  // A listener removed during this loop still runs this once, and one added during it first runs
  // next frame.
  for (auto& [id, fn] : listeners)
    if (fn) fn();
}

void Input::InstallFrameHook() {
  World::SetPhaseHook(FramePhase::Input, [] { BeginFrame(); });
}

int Input::AddFrameListener(std::function<void()> listener) {
  State& s = S();
  int id = s.nextListenerId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Input::RemoveFrameListener(int id) {
  auto& l = S().listeners;
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->first == id) {
      l.erase(it);
      return;
    }
}

void Input::Reset() {
  State& s = S();
  // Listeners and the id counter are carried across the wipe; restarting ids at 1 could hand out
  // one that a surviving listener already has.
  auto listeners = std::move(s.listeners);
  int nextId = s.nextListenerId;
  s = State{};
  s.listeners = std::move(listeners);
  s.nextListenerId = nextId;
}

}  // namespace engine
