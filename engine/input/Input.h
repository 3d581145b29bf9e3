#pragma once
// Pointer, touch and keys for the current frame.
//
// Back ends (the window's event loop, the headless driver) feed events at any time; they are
// queued and applied at the frame's input phase (BeginFrame, run from the World's Input hook).
// "Down" and "Up" last exactly one frame. Each frame applies at most one press or release of
// the pointer and at most one of each key; a later press or release (and any pointer event
// after it) waits for the next frame, so a tap fed in one go still shows a Down frame and then
// an Up frame and is never lost. Moves before a press or release in the same frame coalesce.
//
// Positions are screen pixels, origin at the bottom left, y up (the back end flips its own y).
// The mouse simulates one touch while the left button is held (fingerId 0): Began on the press
// frame, Moved or Stationary while held, Ended (or Canceled) on the release frame.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
  // Events waiting beyond this many are dropped (with one warning): a back end that feeds
  // without frames running cannot eat memory.
  static constexpr size_t kMaxQueuedEvents = 4096;

  // ---- this frame's state ---------------------------------------------------------------
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released (or canceled) this frame
  static Vector3 mousePosition();              // z is 0

  static bool simulateTouchWithMouse();
  static void SetSimulateTouchWithMouse(bool on);
  static int touchCount();
  // The touch at `index` (0 <= index < touchCount()); out of range gives a default Touch with
  // fingerId -1 and logs an error.
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // A key or mouse button is held / was pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();
  // Text typed this frame, UTF-8 (printable text only; Backspace and Return come as keys).
  static const std::string& inputString();

  // ---- feeding (back ends and the driver) -------------------------------------------------
  static void FeedPointerDown(float x, float y, int button = 0);
  static void FeedPointerMove(float x, float y);
  static void FeedPointerUp(float x, float y, int button = 0);
  // The system took the pointer away (window lost focus): held buttons read Up, the touch
  // ends as Canceled.
  static void FeedPointerCancel();
  static void FeedKeyDown(KeyCode key);
  static void FeedKeyUp(KeyCode key);
  static void FeedText(std::string_view utf8);
  // Events fed and not yet applied (the driver steps frames until this is 0).
  static size_t pendingEvents();

  // ---- frame --------------------------------------------------------------------------------
  // Applies queued events for the new frame, then runs the frame listeners.
  static void BeginFrame();
  // Makes BeginFrame the World's Input phase. The app and the driver call it at start.
  static void InstallFrameHook();
  // Listeners run in the input phase right after the state is updated, in the order added
  // (the UI's pointer event system dispatches from here). They survive Reset.
  static int AddFrameListener(std::function<void()> listener);
  static void RemoveFrameListener(int id);
  // Clears state and queue (tests); simulateTouchWithMouse back to true.
  static void Reset();
};

}  // namespace engine
