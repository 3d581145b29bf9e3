// The pointer event system: what the finger hits (order, canvas groups, masks, colliders) and
// which events follow a gesture (click, no click, drag, enter and exit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicTint.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui_widgets_fixture.h"

using namespace engine;
using widgets_test::At;
using widgets_test::WidgetTest;

namespace {

// Writes every event it gets into a shared log, as "<name>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // The vector belongs to the test. Recorders on several objects may share it, which is what makes
  // the order of events between objects visible; with a null log nothing is written.
  std::vector<std::string>* log = nullptr;
  bool dragHandler = true;  // off: ignores drag events (as if it did not handle them)
  void Note(const char* e) {
    if (log) log->push_back(gameObject()->name() + ":" + e);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Handles only clicks.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventsTest : public WidgetTest {};

// ---- what is hit -----------------------------------------------------------------------------

TEST_F(EventsTest, RaycastAllListsEveryHitTopmostFirst) {
  Image* back = Box("Back", nullptr, 0, 0, 400, 400);
  Image* panel = Box("Panel", nullptr, 0, 0, 300, 300);
  Image* child = Box("Child", panel->gameObject(), 0, 0, 100, 100);
  // Created last and larger than the others, this box would head the list if it were a raycast
  // target.
  Image* off = Box("Off", nullptr, 0, 0, 500, 500);
  off->SetRaycastTarget(false);
  Step();
  std::vector<RaycastResult> hits = EventSystem::RaycastAll(At(0, 0), false);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Child", "Panel", "Back"}));
  EXPECT_EQ(hits[0].graphic, child);
  (void)back;
  // Outside the child only the larger ones.
  hits = EventSystem::RaycastAll(At(120, 0), false);
  // x = 120 is past the child's edge at 50, but inside the panel's at 150 and the back's at 200.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), panel->gameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverUI(At(190, 190)));
  // x = 240 lies past Back's edge at 200 and only inside Off, which ends at 250 and takes no
  // raycasts.
  EXPECT_FALSE(EventSystem::IsPointerOverUI(At(240, 0)));
}

TEST_F(EventsTest, TopmostOfOverlappingButtonsTakesTheClick) {
  struct Case {
    const char* what;
    int lowerOrder, upperOrder;  // sorting orders of the canvases (-1: both in the main canvas)
    bool upperFirst;             // the upper button's canvas created first
  };
  const Case cases[] = {
      {"later sibling draws on top", -1, -1, false},
      {"higher canvas order wins over creation order", 0, 5, true},
      {"a lower order loses though created later", 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already called SetUp once; calling it again before each case keeps a case from
    // depending on the buttons of the one before.
    SetUp();
    int lowerClicks = 0, upperClicks = 0;
    auto place = [&](const char* name, int order, int* clicks) {
      GameObject* parent = canvasGo;
      // Only a negative order means the main canvas. Order 0 still gets a canvas of its own, which
      // the second and third cases need.
      if (order >= 0) {
        parent = GameObject::CreateWith<RectTransform>(std::string(name) + "Canvas");
        parent->AddComponent<Canvas>()->SetSortingOrder(order);
      }
      MakeButton(name, parent, 0, 0, 200, 80, clicks);
    };
    if (c.upperFirst) {
      place("Upper", c.upperOrder, &upperClicks);
      place("Lower", c.lowerOrder, &lowerClicks);
    } else {
      place("Lower", c.lowerOrder, &lowerClicks);
      place("Upper", c.upperOrder, &upperClicks);
    }
    Tap(At(10, 10));
    // The upper button wins unless the lower one's order is greater: -1 against -1 and 0 against 5
    // go to the upper button, 5 against 0 to the lower one.
    if (c.lowerOrder > c.upperOrder) {
      EXPECT_EQ(lowerClicks, 1);
      EXPECT_EQ(upperClicks, 0);
    } else {
      EXPECT_EQ(upperClicks, 1);
      EXPECT_EQ(lowerClicks, 0);
    }
  }
}

TEST_F(EventsTest, CanvasGroupThatBlocksNoRaycastsPassesTheClickThrough) {
  int below = 0, above = 0;
  MakeButton("Below", nullptr, 0, 0, 300, 100, &below);
  GameObject* cover = Rect("Cover", nullptr, 0, 0, 720, 1280)->gameObject();
  auto* group = cover->AddComponent<CanvasGroup>();
  MakeButton("Above", cover, 0, 0, 300, 100, &above);

  Tap(At(0, 0));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  group->SetBlocksRaycasts(false);
  // With blocking off, the group takes its child button out of the hit test, so the same tap now
  // reaches the button below and the counts are 1 and 1.
  Tap(At(0, 0));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);

  // Not interactable: the button still covers, but it is disabled and does not click.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  Tap(At(0, 0));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  // The button's own interactable flag was never changed, so its Disabled state has to come from
  // the group on its parent.
  EXPECT_EQ(cover->transform()
                ->GetChild(0)
                ->gameObject()
                ->GetComponent<Button>()
                ->currentSelectionState(),
            Selectable::SelectionState::Disabled);
}

TEST_F(EventsTest, MaskedOutPartsOfAChildTakeNoPointer) {
  GameObject* view = Rect("View", nullptr, 0, 0, 200, 200)->gameObject();
  view->AddComponent<RectMask2D>();
  int clicks = 0;
  // Half of the button pokes out of the view.
  MakeButton("Inside", view, 100, 0, 200, 80, &clicks);
  // The view spans x from -100 to 100 and the button from 0 to 200. The tap at 50 is inside both;
  // the one at 150 is on the button but outside the mask.
  Tap(At(50, 0));
  EXPECT_EQ(clicks, 1);
  Tap(At(150, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
  int clicks = 0;
  Button* b = MakeButton("B", nullptr, 0, 0, 200, 80, &clicks);
  auto* img = b->gameObject()->GetComponent<Image>();
  // Each obstacle is removed before the next is set up, so each of the three taps tests a single
  // cause. The last tap shows that the button does click once nothing is in the way.
  img->SetRaycastTarget(false);
  Tap(At(0, 0));
  img->SetRaycastTarget(true);
  img->SetEnabled(false);
  Tap(At(0, 0));
  img->SetEnabled(true);
  b->gameObject()->SetActive(false);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 0);
  b->gameObject()->SetActive(true);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}

// ---- gestures --------------------------------------------------------------------------------

TEST_F(EventsTest, ClickFiresOnceForATap) {
  int clicks = 0;
  MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
  Down(At(0, 0));
  EXPECT_EQ(clicks, 0) << "no click while held";
  Up(At(0, 0));
  EXPECT_EQ(clicks, 1);
  // Thirty more frames show that the click is neither repeated nor delivered late.
  Step(30);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, OnlyAReleaseOverThePressedButtonClicks) {
  struct Case {
    const char* what;
    std::vector<Vector2> path;  // press at the first, move through the middle, release at last
    int clicks;
  };
  // The button spans x from -100 to 100 and y from -40 to 40, so (40, 0) is still on it while
  // (150, 0) and (300, 0) are off it. Only the objects under the press and the release decide;
  // leaving in between does not cancel the click.
  const Case cases[] = {
      {"tap", {At(0, 0), At(0, 0)}, 1},
      {"small wobble inside", {At(0, 0), At(5, 3), At(-4, 2)}, 1},
      {"leaves before release", {At(0, 0), At(40, 0), At(300, 0), At(300, 0)}, 0},
      {"released elsewhere without a move", {At(0, 0), At(300, 300)}, 0},
      {"pressed elsewhere, released on it", {At(300, 0), At(150, 0), At(0, 0)}, 0},
      {"leaves and comes back", {At(0, 0), At(300, 0), At(0, 0)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int clicks = 0;
    Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
    Down(c.path.front());
    // Writing i + 1 < size avoids an unsigned subtraction. A path of two points makes no move at
    // all, so its release may come at a new place without a move before it.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
    Up(c.path.back());
    EXPECT_EQ(clicks, c.clicks);
    // Whether or not it clicked, the button may not stay pressed or highlighted after the release.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
  }
}

TEST_F(EventsTest, CanceledPointerDoesNotClick) {
  int clicks = 0;
  MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
  Down(At(0, 0));
  // No Up follows the cancel, so the event system has to let go of the press by itself, without a
  // click.
  Input::FeedPointerCancel();
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(EventSystem::pointerPressed());
}

TEST_F(EventsTest, EveryHandlerOnTheTargetObjectGetsTheEvent) {
  int clicks = 0;
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
  // The object now has two click handlers, the Button and this one, and a single tap must reach
  // both.
  auto* extra = b->gameObject()->AddComponent<ClickOnly>();
  // A handler further up is not reached: the first object that handles the event takes it.
  auto* above = canvasGo->AddComponent<ClickOnly>();
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(extra->clicks, 1);
  EXPECT_EQ(above->clicks, 0);
  // A tap on bare canvas has no handler but the canvas's own.
  Box("Bare", nullptr, 250, 0, 100, 100);
  // The box itself handles no clicks, so the event climbs to its canvas, where the second handler
  // is.
  Tap(At(250, 0));
  EXPECT_EQ(above->clicks, 1);
}

TEST_F(EventsTest, EventSequenceOfATapAndOfADrag) {
  std::vector<std::string> log;
  Image* panel = Box("Panel", nullptr, 0, 0, 600, 600);
  auto* pr = panel->gameObject()->AddComponent<Recorder>();
  pr->log = &log;
  Image* item = Box("Item", panel->gameObject(), 0, 0, 200, 200);
  auto* ir = item->gameObject()->AddComponent<Recorder>();
  ir->log = &log;

  Tap(At(0, 0));
  // Enter and exit go to the item and also to its ancestor, the innermost first. The press goes to
  // the item alone, though the panel handles it too, and "init" follows it at once, before
  // anything has moved.
  EXPECT_EQ(log, (std::vector<std::string>{"Item:enter", "Panel:enter", "Item:down", "Item:init",
                                           "Item:up", "Item:click", "Item:exit", "Panel:exit"}));

  // The drag goes to the item too (it handles drags): no click is lost to it, the press and
  // drag target being the same object.
  log.clear();
  // 60 pixels in 3 steps are 20 a step. The first step already passes the threshold of 10, so it
  // gives both "begin" and a "drag", and the drag events come to three.
  Drag(At(0, 0), At(60, 0), 3);
  // On release the order is up, click, end: the drag ends only after the click has been delivered.
  EXPECT_EQ(
      log, (std::vector<std::string>{"Item:enter", "Panel:enter", "Item:down", "Item:init",
                                     "Item:begin", "Item:drag", "Item:drag", "Item:drag", "Item:up",
                                     "Item:click", "Item:end", "Item:exit", "Panel:exit"}));
}

TEST_F(EventsTest, DragStartsBeyondTheThresholdInScreenPixels) {
  std::vector<std::string> log;
  Image* pad = Box("Pad", nullptr, 0, 0, 600, 600);
  pad->gameObject()->AddComponent<Recorder>()->log = &log;
  auto count = [&](const std::string& e) {
    int n = 0;
    for (auto& l : log) n += l == "Pad:" + e;
    return n;
  };
  EXPECT_EQ(EventSystem::dragThreshold(), 10);
  Down(At(0, 0));
  Move(At(6, 0));
  // The distance is measured straight from the press point, sqrt(36 + 49) = 9.2. The path walked
  // is 6 + 7 = 13 pixels long, so a summed length would start the drag too early.
  Move(At(6, 7));  // 9.2 px from the press
  EXPECT_EQ(count("begin"), 0);
  // sqrt(64 + 49) = 10.6 is past the threshold, and this one move gives the begin and the first
  // drag.
  Move(At(8, 7));  // 10.6 px
  EXPECT_EQ(count("begin"), 1);
  EXPECT_EQ(count("drag"), 1);
  Up(At(8, 7));
  EXPECT_EQ(count("end"), 1);

  log.clear();
  EventSystem::SetDragThreshold(30);
  // 20 pixels stay below the raised threshold, so the gesture is still a tap and clicks.
  Drag(At(0, 0), At(20, 0), 2);
  EXPECT_EQ(count("begin"), 0);
  EXPECT_EQ(count("click"), 1);
}

TEST_F(EventsTest, ADragTakenByAnotherObjectEndsThePressWithoutClick) {
  std::vector<std::string> log;
  Image* list = Box("List", nullptr, 0, 0, 600, 600);
  list->gameObject()->AddComponent<Recorder>()->log = &log;
  int clicks = 0;
  Button* b = MakeButton("Button", list->gameObject(), 0, 0, 200, 80, &clicks);
  // The finger stays on the button all along: only the drag keeps it from clicking.
  Drag(At(-45, 0), At(45, 0), 3, false);
  // The drag helper leaves the finger down here, so this checks that the press ended when the drag
  // began and not at the release.
  EXPECT_NE(b->currentSelectionState(), Selectable::SelectionState::Pressed);
  Up(At(45, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
  std::vector<std::string> drags;
  // find(...) == 0 tests for a prefix. Enter and exit are left out because they follow the hover
  // and not the drag.
  for (auto& l : log)
    if (l.find("List:") == 0 && l != "List:enter" && l != "List:exit") drags.push_back(l);
  // There is no "List:down": the button took the press, while the drag went to the nearest object
  // above that handles drags.
  EXPECT_EQ(drags, (std::vector<std::string>{"List:init", "List:begin", "List:drag", "List:drag",
                                             "List:drag", "List:end"}));
}

TEST_F(EventsTest, EnterAndExitFollowAHeldPointer) {
  std::vector<std::string> log;
  for (const char* name : {"A", "B"}) {
    // A spans x from -250 to -50 and B from 50 to 250, with a gap between them. Both end at y =
    // 100, so (0, 400) hits neither.
    Image* box = Box(name, nullptr, name[0] == 'A' ? -150 : 150, 0, 200, 200);
    auto* r = box->gameObject()->AddComponent<Recorder>();
    r->log = &log;
  }
  Down(At(-150, 0));
  Move(At(150, 0));
  // A move inside the same box must not give a second enter.
  Move(At(150, 10));
  Move(At(0, 400));
  // The pointer is already over nothing, so the release must not add another exit.
  Up(At(0, 400));
  std::vector<std::string> hover;
  for (auto& l : log)
    if (l.find("enter") != std::string::npos || l.find("exit") != std::string::npos)
      hover.push_back(l);
  EXPECT_EQ(hover, (std::vector<std::string>{"A:enter", "A:exit", "B:enter", "B:exit"}));
}

// ---- colliders -------------------------------------------------------------------------------

TEST_F(EventsTest, ColliderTakesThePointerWhenNoUIIsAbove) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // The orthographic size is half the height of the view: 12.8 units on 1280 pixels.
  cam->AddComponent<Camera>()->SetOrthographicSize(6.4f);  // 100 pixels a unit
  std::vector<std::string> log;
  GameObject* piece = GameObject::Create("Piece");
  // One unit wide around x = 2, the piece covers the pixels from 150 to 250 to the right of the
  // centre.
  piece->transform()->SetPosition({2, 0, 0});
  piece->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  piece->AddComponent<Recorder>()->log = &log;

  Tap(At(200, 0));  // world (2, 0)
  EXPECT_EQ(log, (std::vector<std::string>{"Piece:enter", "Piece:down", "Piece:init", "Piece:up",
                                           "Piece:click", "Piece:exit"}));
  std::vector<RaycastResult> hits = EventSystem::RaycastAll(At(200, 0));
  ASSERT_EQ(hits.size(), 1u);
  // A collider hit carries no graphic, which tells it apart from a UI hit. It has a world position
  // instead, and IsPointerOverUI does not count it.
  EXPECT_EQ(hits[0].graphic, nullptr);
  EXPECT_NEAR(hits[0].worldPosition.x, 2, 1e-4);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(At(200, 0)));

  // A UI panel over it takes the pointer first.
  log.clear();
  int clicks = 0;
  MakeButton("Cover", nullptr, 200, 0, 300, 300, &clicks);
  // The panel takes the whole gesture, so the piece does not even get an enter.
  Tap(At(200, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  hits = EventSystem::RaycastAll(At(200, 0));
  // The covered collider is still listed, after the UI hit; only the delivery of events stops at
  // the first.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Cover");
  EXPECT_EQ(hits[1].gameObject->name(), "Piece");
}

TEST_F(EventsTest, ColliderOnAnOverlayControlIsFoundAtThePixelPosition) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>();
  std::vector<std::string> log;
  // The window spans 0 to 200 on both axes, so (150, 150) is inside and (-150, -150) outside. On
  // the overlay canvas the collider's 200 units count as screen pixels and do not go through the
  // camera's scale.
  RectTransform* rt = Rect("Window", nullptr, 100, 100, 200, 200);
  rt->gameObject()->AddComponent<BoxCollider2D>()->SetSize({200, 200});
  rt->gameObject()->AddComponent<Recorder>()->log = &log;
  Step();
  Tap(At(150, 150));
  ASSERT_FALSE(log.empty());
  // Entry 0 is the enter event, so the press is the second.
  EXPECT_EQ(log[1], "Window:down");
  log.clear();
  Tap(At(-150, -150));
  EXPECT_TRUE(log.empty());
}

// ---- selection and state ---------------------------------------------------------------------

TEST_F(EventsTest, ColorTintShowsPressedAndDisabledStates) {
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80);
  auto* img = b->gameObject()->GetComponent<Image>();
  img->SetColor({1, 0.5f, 0.5f, 1});
  Step();
  // The tint is read from the mesh because it is multiplied in there, apart from the image's own
  // colour. at(0) throws if the mesh has no vertices, so an undrawn image cannot pass unnoticed.
  auto meshColor = [&] { return img->mesh().vertices.at(0).color; };
  EXPECT_EQ(meshColor(), Color(1, 0.5f, 0.5f, 1));

  Down(At(0, 0));
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
  Step(6);  // the 0.1 s fade is over
  Color pressed = b->colors().pressedColor;
  EXPECT_NEAR(meshColor().r, pressed.r, 1e-3);
  // The shown colour is own times tint: with an own green of 0.5, a pressed green of 0.8 would
  // show as 0.4.
  EXPECT_NEAR(meshColor().g, 0.5f * pressed.g, 1e-3);
  Up(At(0, 0));
  Step(6);
  EXPECT_NEAR(meshColor().r, 1, 1e-3);

  // The game may set the colour while the button tints: both show.
  img->SetColor({0, 1, 0, 1});
  b->SetInteractable(false);
  Step();
  Color d = b->colors().disabledColor;
  // The own green and alpha are both 1, so the mesh shows the tint's values unchanged.
  EXPECT_NEAR(meshColor().g, d.g, 1e-3);
  EXPECT_NEAR(meshColor().a, d.a, 1e-3);
  b->SetInteractable(true);
  Step(6);
  EXPECT_EQ(meshColor(), Color(0, 1, 0, 1));
}

TEST_F(EventsTest, SpriteSwapShowsThePressedSpriteAndGivesTheOwnOneBack) {
  auto tex = Texture::White();
  // Both sprites share one texture, so the checks below compare the sprite objects and not what
  // they draw.
  auto own = Sprite::FromTexture(tex);
  auto pressed = Sprite::FromTexture(tex);
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80);
  auto* img = b->gameObject()->GetComponent<Image>();
  img->SetSprite(own);
  b->SetTransition(Selectable::Transition::SpriteSwap);
  // Only the pressed sprite is set. The other states stay empty, so on release the image has to go
  // back to its own sprite and not to an empty one.
  Selectable::SpriteState s;
  s.pressedSprite = pressed;
  b->SetSpriteState(s);
  Down(At(0, 0));
  EXPECT_EQ(img->sprite(), pressed);
  Up(At(0, 0));
  EXPECT_EQ(img->sprite(), own);
}

TEST_F(EventsTest, PressElsewhereClearsTheSelection) {
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80);
  b->Select();
  EXPECT_EQ(EventSystem::currentSelected(), b->gameObject());
  EXPECT_TRUE(b->hasSelection());
  // y = 300 is far above the button, which ends at 40, so the press hits nothing that could be
  // selected.
  Tap(At(0, 300));
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
  EXPECT_FALSE(b->hasSelection());
}

TEST_F(EventsTest, ButtonPressRespectsInteractableAndActive) {
  int clicks = 0;
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
  // Press is called without any pointer, so it has to check the state itself. The button is made
  // interactable again before it is deactivated, so the third call tests inactivity alone.
  b->Press();
  b->SetInteractable(false);
  b->Press();
  b->SetInteractable(true);
  b->gameObject()->SetActive(false);
  b->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, HandlerThatDestroysObjectsDuringDispatchIsSafe) {
  int clicks = 0;
  Button* b = MakeButton("Ok", nullptr, 0, 0, 200, 80);
  auto* second = b->gameObject()->AddComponent<ClickOnly>();
  GameObject* go = b->gameObject();
  // The listener runs in the middle of the click's dispatch and deletes a second handler of the
  // same event, then its whole object. The dispatch must not go on to call a destroyed component.
  // The test counts in its own variable and does not touch second afterwards, since that pointer
  // is dead.
  b->onClick.AddListener([&] {
    ++clicks;
    DestroyImmediate(second);
    Destroy(go);
  });
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
  Step();
  // Taps the same spot once the object is gone: nothing there may answer.
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, DisabledEventSystemDeliversNothing) {
  int clicks = 0;
  MakeButton("Ok", nullptr, 0, 0, 200, 80, &clicks);
  // The switch is static and so outlives this test's objects; it has to be turned on again before
  // the test ends. The final count of 1 also shows that the first tap is dropped, not kept for
  // later.
  EventSystem::SetEnabled(false);
  Tap(At(0, 0));
  EventSystem::SetEnabled(true);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
