#pragma once
// Pointer events for UI elements and 2D colliders.
//
// Each frame, after input is read, the pointer is ray-cast: the topmost UI graphic that takes
// input (raycast target on, active, not blocked by a canvas group, inside its masks) gets the
// events; when no UI element is hit, the topmost 2D collider's object does. Colliders under an
// overlay canvas are found at the pointer's pixel position (that canvas's world space is the
// screen); every other collider at the main camera's world point. Events go to the first
// object up the hierarchy that handles them, and there to every enabled component of that
// object that implements the handler, in component order.
//
// The pointer behaves as a finger on a phone: it has no hover. Enter comes with the press and
// as a held pointer moves onto objects, Exit as it moves off them and on release.
//
//   press    PointerDown to the first down handler up from the hit (the press target; if none
//            handles it, the first click handler). The first drag handler up from the hit gets
//            InitializePotentialDrag. The selection is cleared unless the press lands on the
//            selected object (selectables then select themselves in OnPointerDown).
//   move     Once the pointer is `dragThreshold` pixels (screen pixels, not scaled) from where
//            the press began, the drag handler gets BeginDrag and then Drag on every move. A
//            drag taken by another object than the press target ends the press: that target
//            gets PointerUp and no click follows (a button inside a scroll view does not
//            click after a scroll).
//   release  PointerUp to the press target; Click to it when the pointer is released over an
//            object whose click handler is that same target; then EndDrag. A canceled pointer
//            (focus lost) gets PointerUp and EndDrag but no click.
//
// There is no scroll wheel: IScrollHandler is declared for completeness and never called.
//
// Keyboard text goes to the selected object's ITextInputHandler: first the frame's typed text
// (Input::inputString()), then the keys Backspace, Delete, Left, Right, Home, End, Return and
// KeypadEnter pressed this frame, as KeyCode values.
//
// Handlers are interfaces a component implements:
//   class Button : public Selectable, public IPointerClickHandler { … };

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;              // screen pixels
  Vector2 delta;                 // since the last frame
  Vector2 pressPosition;         // where the press began
  Ref<GameObject> pointerEnter;  // the object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object being dragged
  Ref<GameObject> rawPointerPress;
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler of InitializePotentialDrag may clear it to drag at the first move (sliders).
  bool useDragThreshold = true;
  float clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;   // clicks in a row, each within 0.3 s of the last
  bool used = false;
  void Use() { used = true; }
  // The graphic or collider hit under the pointer this frame, and at the press.
  Ref<GameObject> currentRaycast;
  Ref<GameObject> pressRaycast;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;  // null for a collider hit
  int depth = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// Keyboard text for the selected element (input fields).
struct ITextInputHandler {
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(int keyCode) = 0;
};

class EventSystem {
 public:
  // Pixels the pointer must move before a press becomes a drag.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);
  static bool enabled();
  static void SetEnabled(bool on);

  // Every UI hit at a screen point, topmost first; then collider hits (when `withColliders`).
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint, bool withColliders = true);
  // Whether the pointer is over a UI element that takes input.
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(Vector2 screenPoint);

  static GameObject* currentSelected();
  // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler). A
  // call from inside a select or deselect handler is ignored (with one warning).
  static void SetSelected(GameObject* go);
  static bool alreadySelecting();

  // The pointer as the last frame left it (press target, drag target, position).
  static const PointerEventData& pointer();
  // Whether a press is in progress (from the frame of the press to that of its release).
  static bool pointerPressed();

  // Frame step: called from the input phase after Input::BeginFrame.
  static void Process();
  // Adds Process to Input's frame listeners (once; later calls do nothing).
  static void Install();
  // Forgets the pointer, the hovered objects and the selection (tests); the settings go back
  // to their defaults. Stays installed.
  static void Reset();

  static constexpr float kDefaultDragThreshold = 10;
  static constexpr float kMultiClickTime = 0.3f;

  // The object up from `go` (itself included) that handles H, or null.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (HandlesEvent<H>(g)) return g;
    return nullptr;
  }
  // Whether an enabled component of `go` (active) implements H.
  template <typename H>
  static bool HandlesEvent(const GameObject* go) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return false;
    for (Component* c : go->components())
      if (c->alive() && c->enabled() && dynamic_cast<H*>(c)) return true;
    return false;
  }
  // Calls `fn(handler)` for every enabled component of `go` that implements H, in component
  // order (components removed by an earlier handler are skipped). True when one was called.
  template <typename H, typename F>
  static bool Execute(GameObject* go, F&& fn) {
    if (!HandlesEvent<H>(go)) return false;
    std::vector<Ref<Component>> list;
    for (Component* c : go->components())
      if (c->alive() && c->enabled() && dynamic_cast<H*>(c)) list.emplace_back(c);
    bool any = false;
    for (Ref<Component>& ref : list) {
      Component* c = ref.get();
      if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
      fn(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }
  // Execute on the first object up from `go` that handles H; returns that object or null.
  template <typename H, typename F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
  }

  // The first component on `go` or up its ancestors that implements handler H.
  template <typename H>
  static H* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
      if (!g->activeInHierarchy()) continue;
      for (Component* c : g->components())
        if (c->alive() && c->enabled())
          if (auto* h = dynamic_cast<H*>(c)) return h;
    }
    return nullptr;
  }
};

}  // namespace engine
