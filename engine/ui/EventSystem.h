#pragma once
// Pointer events for UI elements and 2D colliders.
//
// Each frame, after input is read, the pointer is ray-cast: the topmost UI graphic that takes
// input (raycast target on, active, not blocked by a canvas group, inside its masks) gets the
// events; when no UI element is hit, the topmost 2D collider's object does (through the main
// camera). Events go to the first object up the hierarchy that handles them.
//
// Handlers are interfaces a component implements:
//   class Button : public Selectable, public IPointerClickHandler { … };

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where the press began
  Ref<GameObject> pointerEnter;  // the object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object being dragged
  Ref<GameObject> rawPointerPress;
  bool dragging = false;
  bool eligibleForClick = false;
  float clickTime = 0;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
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
  static void SetSelected(GameObject* go);

  // Frame step: called from the input phase after Input::BeginFrame.
  static void Process();
  static void Install();
  static void Reset();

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
