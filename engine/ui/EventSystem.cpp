/*
 * Turns each frame's pointer position, mouse button 0 and typed keys into events on game objects.
 * Install registers Process as an input listener; Process finds the topmost object under the
 * pointer and hands it to Press, or to HandleEnterExit, ProcessDrag and Release while a press is
 * in progress. These steps share one State and its PointerEventData, so their order matters.
 * Handlers can destroy objects or change that data, which is why objects are held as Refs and read
 * again after calls. RaycastAll also works on its own, to ask what lies under a point.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct State {
  bool installed = false;
  bool enabled = true;
  float dragThreshold = EventSystem::kDefaultDragThreshold;
  PointerEventData data;
  bool tracking = false;  // a press is in progress
  Vector2 lastPosition;
  bool hasLastPosition = false;
  Ref<GameObject> lastPress;             // for click counting
  std::vector<Ref<GameObject>> hovered;  // entered objects, the deepest first
  Ref<GameObject> selected;
  bool selecting = false;
};

State& S() {
  static State s;
  return s;
}

// The nearest enabled canvas up from `go`.
Canvas* CanvasAbove(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    for (Component* c : g->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->alive() && canvas->enabled())
        return canvas;
  return nullptr;
}

bool UnderOverlayCanvas(const GameObject* go) {
  const Canvas* c = CanvasAbove(go);
  return c && c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
}

struct GraphicHit {
  SortKey key;
  size_t canvasIndex = 0;
  size_t order = 0;  // place in the canvas's draw order
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
};

// Topmost first: the later of two draws is on top.
bool DrawsLater(const GraphicHit& a, const GraphicHit& b) {
  // Compares band, layer and order first, then depth, where the smaller value is on top. The
  // canvas's place in the list and the draw order inside it settle the rest: with all else equal,
  // graphic 5 of a canvas beats graphic 4.
  if (a.key.band != b.key.band) return a.key.band > b.key.band;
  if (a.key.sortingLayer != b.key.sortingLayer) return a.key.sortingLayer > b.key.sortingLayer;
  if (a.key.order != b.key.order) return a.key.order > b.key.order;
  if (a.key.depth != b.key.depth) return a.key.depth < b.key.depth;  // nearer draws later
  if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
  return a.order > b.order;
}

std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
  return out;
}

// Sends Exit to the hovered objects that are not up from `target` and Enter to those up from
// it that were not hovered, as the pointer moves onto `target` (null: off everything).
void HandleEnterExit(GameObject* target) {
  State& s = S();
  PointerEventData& e = s.data;
  // Nothing to send while the pointer stays on one object. A null target always goes on, which
  // lets Release clear the hover.
  if (target && e.pointerEnter.get() == target) return;
  std::vector<GameObject*> chain = Chain(target);
  // Moving from child B to child C of A sends Exit to B and Enter to C, while A, found in both
  // chains, gets neither.
  std::vector<Ref<GameObject>> old = std::move(s.hovered);
  s.hovered.clear();
  for (Ref<GameObject>& h : old) {
    GameObject* g = h.get();
    if (!g || std::find(chain.begin(), chain.end(), g) != chain.end()) continue;
    EventSystem::Execute<IPointerExitHandler>(g,
                                              [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
  }
  // Changed between the two passes, so Exit handlers still see the old target and Enter handlers
  // the new one.
  e.pointerEnter = target;
  for (GameObject* g : chain) {
    bool was =
        std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& h) { return h.get() == g; });
    if (!was)
      EventSystem::Execute<IPointerEnterHandler>(
          g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    s.hovered.emplace_back(g);
  }
}

GameObject* TopHit(Vector2 screen) {
  // Colliders are listed after the graphics, so a collider is returned only when no graphic is
  // hit.
  std::vector<RaycastResult> hits = EventSystem::RaycastAll(screen, true);
  for (RaycastResult& r : hits)
    if (GameObject* g = r.gameObject.get()) return g;
  return nullptr;
}

void Press(GameObject* over) {
  State& s = S();
  PointerEventData& e = s.data;
  Ref<GameObject> overRef = over;
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.used = false;
  e.pressPosition = e.position;
  e.pressRaycast = over;

  // A press anywhere but on the selected object ends the selection (input fields finish).
  GameObject* selectHandler = EventSystem::GetEventHandler<ISelectHandler>(over);
  if (selectHandler != s.selected.get()) EventSystem::SetSelected(nullptr);

  HandleEnterExit(overRef.get());
  GameObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
      overRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An object that handles clicks but not presses still becomes the pressed object, so Release can
  // click it.
  if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(overRef.get());

  float now = Time::unscaledTime();
  // Quick presses on one object count 1, 2, 3, each timed from the press before it. A press on
  // nothing, on another object or after too long starts again at 1.
  if (pressed && pressed == s.lastPress.get() && now - e.clickTime < EventSystem::kMultiClickTime)
    ++e.clickCount;
  else
    e.clickCount = 1;
  e.clickTime = now;
  s.lastPress = pressed;

  e.pointerPress = pressed;
  e.rawPointerPress = overRef.get();
  // The drag handler is looked up separately, so it may be an ancestor of the pressed object, such
  // as a scroll area around a button.
  e.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(overRef.get());
  if (GameObject* drag = e.pointerDrag.get())
    EventSystem::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  s.tracking = true;
}

void ProcessDrag() {
  State& s = S();
  PointerEventData& e = s.data;
  GameObject* drag = e.pointerDrag.get();
  if (!drag || e.delta == Vector2{}) return;
  if (!e.dragging) {
    Vector2 d = e.position - e.pressPosition;
    float t = s.dragThreshold;
    // Compares squared lengths, which needs no square root. With a threshold of 10, a move of (6,
    // 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag. The distance counts from
    // the press, not from the last frame.
    if (e.useDragThreshold && d.x * d.x + d.y * d.y < t * t) return;
    EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    drag = e.pointerDrag.get();
    if (!drag) return;
  }
  if (GameObject* press = e.pointerPress.get(); press != drag) {
    // Someone else took the gesture: the press ends without a click.
    if (press)
      EventSystem::Execute<IPointerUpHandler>(press,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  if (GameObject* d = e.pointerDrag.get())
    EventSystem::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void Release(GameObject* over, bool canceled) {
  State& s = S();
  PointerEventData& e = s.data;
  Ref<GameObject> overRef = over;
  GameObject* press = e.pointerPress.get();
  if (press)
    EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Read again, because OnPointerUp may have destroyed or cleared the pressed object. A click then
  // needs the release to resolve to that same click handler, no cancel, and no drag that took the
  // gesture away.
  press = e.pointerPress.get();
  GameObject* upHandler = EventSystem::GetEventHandler<IPointerClickHandler>(overRef.get());
  if (!canceled && press && press == upHandler && e.eligibleForClick)
    EventSystem::Execute<IPointerClickHandler>(
        press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
    EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag = nullptr;
  s.tracking = false;
  // Nothing stays hovered once the press ends, so every object entered during it gets its Exit
  // here if it still exists.
  HandleEnterExit(nullptr);
}

void ProcessKeyboard() {
  State& s = S();
  GameObject* sel = s.selected.get();
  if (!sel || !sel->activeInHierarchy()) return;
  const std::string& text = Input::inputString();
  if (!text.empty())
    EventSystem::Execute<ITextInputHandler>(sel,
                                            [&](ITextInputHandler& h) { h.OnTextInput(text); });
  static constexpr KeyCode kKeys[] = {KeyCode::Backspace, KeyCode::Delete,     KeyCode::Left,
                                      KeyCode::Right,     KeyCode::Home,       KeyCode::End,
                                      KeyCode::Return,    KeyCode::KeypadEnter};
  for (KeyCode k : kKeys) {
    if (!Input::GetKeyDown(k)) continue;
    // A key such as Return may make the handler drop the selection, so it is looked up again for
    // each key; the remaining keys go to the new selection or nowhere.
    sel = s.selected.get();
    if (!sel || !sel->activeInHierarchy()) return;
    EventSystem::Execute<ITextInputHandler>(sel, [&](ITextInputHandler& h) { h.OnKey(int(k)); });
  }
}

}  // namespace

float EventSystem::dragThreshold() {
  return S().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
  S().dragThreshold = std::max(0.0f, pixels);
}
bool EventSystem::enabled() {
  return S().enabled;
}

void EventSystem::SetEnabled(bool on) {
  State& s = S();
  if (s.enabled == on) return;
  // Ends a running press as canceled: the pressed object gets its up event and a started drag its
  // end, but no click follows.
  if (!on && s.tracking) Release(nullptr, true);
  s.enabled = on;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint, bool withColliders) {
  // Rectangles must be current before they are tested, so the canvases are laid out first.
  Canvas::UpdateAllLayouts();
  std::vector<GraphicHit> hits;
  const std::vector<Canvas*> canvases = Canvas::All();
  std::vector<Graphic*> graphics;
  for (size_t ci = 0; ci < canvases.size(); ++ci) {
    Canvas* canvas = canvases[ci];
    if (!canvas->alive() || !canvas->isActiveAndEnabled()) continue;
    if (canvas->drawingCanvas() != canvas) continue;  // drawn (and hit) through its parent
    graphics.clear();
    canvas->CollectGraphics(graphics);
    SortKey key = canvas->sortKey();
    for (size_t i = 0; i < graphics.size(); ++i) {
      Graphic* g = graphics[i];
      if (!g->alive() || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
      if (!CanvasGroup::For(g->gameObject()).blocksRaycasts) continue;
      if (!g->Raycast(screenPoint, nullptr)) continue;
      hits.push_back({key, ci, i, g, canvas});
    }
  }
  std::stable_sort(hits.begin(), hits.end(), DrawsLater);

  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (const GraphicHit& h : hits) {
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.graphic = h.graphic;
    // Here depth is the place in the canvas's draw order, not the depth in the sort key.
    r.depth = int(h.order);
    r.sortingOrder = h.key.order;
    r.screenPosition = screenPoint;
    r.worldPosition = h.canvas->ScreenToWorld(screenPoint);
    out.push_back(r);
  }
  if (!withColliders) return out;

  // Runs once per coordinate space and keeps only the colliders belonging to it; otherwise a world
  // collider whose coordinates happen to match the pixel position would count as hit.
  auto addColliders = [&](Vector2 world, bool overlay) {
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
      GameObject* go = c->gameObject();
      if (UnderOverlayCanvas(go) != overlay) continue;
      if (!CanvasGroup::For(go).blocksRaycasts) continue;
      RaycastResult r;
      r.gameObject = go;
      r.screenPosition = screenPoint;
      r.worldPosition = world;
      out.push_back(r);
    }
  };
  // Overlay controls live in screen pixels; everything else in the main camera's world.
  addColliders(screenPoint, true);
  // Without a main camera, world colliders are left out.
  if (const Camera* cam = Camera::main())
    addColliders(cam->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0)), false);
  return out;
}

bool EventSystem::IsPointerOverUI() {
  Vector3 p = Input::mousePosition();
  return IsPointerOverUI({p.x, p.y});
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
  return !RaycastAll(screenPoint, false).empty();
}

GameObject* EventSystem::currentSelected() {
  return S().selected.get();
}
bool EventSystem::alreadySelecting() {
  return S().selecting;
}

void EventSystem::SetSelected(GameObject* go) {
  State& s = S();
  // Blocks a nested call from OnSelect or OnDeselect, which would otherwise change the selection
  // halfway through.
  if (s.selecting) {
    Log::Warning("EventSystem: a selection changed while the selection was changing; ignored");
    return;
  }
  if (s.selected.get() == go) return;
  s.selecting = true;
  // Held as a Ref, since OnDeselect may destroy the object about to be selected; the selection
  // then ends up null.
  Ref<GameObject> next = go;
  if (GameObject* old = s.selected.get())
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  s.selected = next.get();
  if (GameObject* now = s.selected.get())
    Execute<ISelectHandler>(now, [](ISelectHandler& h) { h.OnSelect(); });
  s.selecting = false;
}

const PointerEventData& EventSystem::pointer() {
  return S().data;
}
bool EventSystem::pointerPressed() {
  return S().tracking;
}

void EventSystem::Process() {
  State& s = S();
  if (!s.enabled) return;
  PointerEventData& e = s.data;
  Vector3 p3 = Input::mousePosition();
  Vector2 pos{p3.x, p3.y};
  // The first frame has no earlier position, so its delta is zero instead of a jump from the
  // origin.
  e.delta = s.hasLastPosition ? pos - s.lastPosition : Vector2{};
  e.position = pos;
  s.lastPosition = pos;
  s.hasLastPosition = true;

  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  // Without a press in progress no raycast is made here, so hover events come only between press
  // and release.
  if (down || (s.tracking && (held || up))) {
    GameObject* over = TopHit(pos);
    e.currentRaycast = over;
    if (down) {
      Press(over);
    } else {
      Ref<GameObject> overRef = over;
      HandleEnterExit(overRef.get());
      ProcessDrag();
      if (up) {
        bool canceled = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled;
        Release(overRef.get(), canceled);
      }
    }
  }
  ProcessKeyboard();
}

void EventSystem::Install() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  Input::AddFrameListener([] { EventSystem::Process(); });
}

void EventSystem::Reset() {
  State& s = S();
  // The listener stays registered with Input, so this flag survives the reset. Losing it would let
  // Install add a second listener and run Process twice a frame.
  bool installed = s.installed;
  s = State{};
  s.installed = installed;
}

}  // namespace engine
