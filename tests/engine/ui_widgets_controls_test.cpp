// The widgets under a finger: toggles and groups, sliders, scrollbars, scroll views (drag,
// fling, clamp, spring), input fields, dropdowns; the trail renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TrailRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIClip.h"
#include "ui_widgets_fixture.h"

using namespace engine;
using widgets_test::At;
using widgets_test::WidgetTest;

namespace {

class ControlsTest : public WidgetTest {
 protected:
  Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group, bool on,
                     std::vector<std::string>* log) {
    Image* bg = Box(name, nullptr, x, 0, 100, 100);
    Image* mark = Box(name + "Check", bg->gameObject(), 0, 0, 60, 60);
    mark->SetRaycastTarget(false);
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->SetGraphic(mark);
    t->SetToggleTransition(Toggle::ToggleTransition::None);
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    if (log)
      t->onValueChanged.AddListener(
          [log, name](bool v) { log->push_back(name + (v ? "=on" : "=off")); });
    return t;
  }

  // A vertical list: a 400 x 400 masked viewport at the canvas centre and a content of
  // `contentHeight` hanging from the viewport's top.
  ScrollRect* MakeScrollView(float contentHeight, ScrollRect::MovementType type) {
    RectTransform* root = Rect("Scroll View", nullptr, 0, 0, 400, 400);
    RectTransform* view = Rect("Viewport", root->gameObject(), 0, 0, 400, 400);
    view->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0.1f});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Rect("Content", view->gameObject(), 0, 0, 400, contentHeight);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchoredPosition({0, 0});
    auto* sr = root->gameObject()->AddComponent<ScrollRect>();
    sr->SetContent(content);
    sr->SetViewport(view);
    sr->SetHorizontal(false);
    sr->SetMovementType(type);
    return sr;
  }
  static float Y(ScrollRect* sr) { return sr->content()->anchoredPosition().y; }
};

// ---- toggles ---------------------------------------------------------------------------------

TEST_F(ControlsTest, ToggleClickFlipsItAndShowsItsCheckmark) {
  std::vector<std::string> log;
  Toggle* t = MakeToggle("T", 0, nullptr, false, &log);
  Step();
  EXPECT_EQ(t->graphicAlpha(), 0);
  Tap(At(0, 0));
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(t->graphicAlpha(), 1);
  Tap(At(0, 0));
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"T=on", "T=off"}));
  t->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log.size(), 2u);

  // The fade takes 0.1 s of unscaled time, also when the game clock is stopped.
  t->SetToggleTransition(Toggle::ToggleTransition::Fade);
  Time::SetTimeScale(0);
  Tap(At(0, 0));
  EXPECT_FALSE(t->isOn());
  EXPECT_GT(t->graphicAlpha(), 0);
  Step(6);
  EXPECT_EQ(t->graphicAlpha(), 0);
  Time::SetTimeScale(1);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  std::vector<std::string> log;
  GameObject* holder = GameObject::Create("Group", canvasGo->transform());
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", -200, group, true, &log);
  Toggle* b = MakeToggle("B", 0, group, false, &log);
  Toggle* c = MakeToggle("C", 200, group, false, &log);
  Step();

  Tap(At(0, 0));
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A=off", "B=on"}));

  // A click on the one that is on keeps it on.
  log.clear();
  Tap(At(0, 0));
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});

  // Turning one on in code turns the others off too.
  log.clear();
  c->SetIsOn(true);
  EXPECT_EQ(log, (std::vector<std::string>{"B=off", "C=on"}));

  group->SetAllowSwitchOff(true);
  Tap(At(200, 0));
  EXPECT_FALSE(c->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, ToggleGroupStartsWithExactlyOneOn) {
  struct Case {
    const char* what;
    std::vector<bool> on;
    std::vector<bool> want;
  };
  const Case cases[] = {
      {"none on: the first is turned on", {false, false, false}, {true, false, false}},
      {"several on: the last one enabled stays", {false, true, true}, {false, false, true}},
      {"one on stays", {false, false, true}, {false, false, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    // Built inactive, as a template is, then switched on.
    GameObject* holder = GameObject::Create("Group", canvasGo->transform());
    holder->SetActive(false);
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (size_t i = 0; i < k.on.size(); ++i) {
      Toggle* t = MakeToggle("T" + std::to_string(i), float(i) * 150, group, k.on[i], nullptr);
      t->transform()->SetParent(holder->transform());
      toggles.push_back(t);
    }
    holder->SetActive(true);
    Step();
    for (size_t i = 0; i < toggles.size(); ++i) EXPECT_EQ(toggles[i]->isOn(), k.want[i]) << i;
  }
}

// ---- slider and scrollbar --------------------------------------------------------------------

TEST_F(ControlsTest, SliderValueFollowsTheFinger) {
  // A 400-wide bar from x -200 to 200; fill and handle areas span it.
  RectTransform* bar = Rect("Slider", nullptr, 0, 0, 400, 40);
  bar->gameObject()->AddComponent<Image>();
  RectTransform* fillArea = Rect("Fill Area", bar->gameObject(), 0, 0, 0, 0);
  fillArea->Stretch();
  RectTransform* fill = Rect("Fill", fillArea->gameObject(), 0, 0, 0, 0);
  fill->gameObject()->AddComponent<Image>();
  RectTransform* handleArea = Rect("Handle Area", bar->gameObject(), 0, 0, 0, 0);
  handleArea->Stretch();
  RectTransform* handle = Rect("Handle", handleArea->gameObject(), 0, 0, 40, 40);
  handle->gameObject()->AddComponent<Image>();
  auto* s = bar->gameObject()->AddComponent<Slider>();
  s->SetFillRect(fill);
  s->SetHandleRect(handle);
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Step();

  // A press on the bar jumps there.
  Down(At(-100, 0));
  EXPECT_NEAR(s->value(), 0.25f, 1e-3);
  EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-3);
  EXPECT_NEAR(handle->anchorMin().x, 0.25f, 1e-3);
  // It follows from the first pixel (no drag threshold) and stops at the ends.
  Move(At(-96, 0));
  EXPECT_NEAR(s->value(), 0.26f, 1e-3);
  Move(At(100, 30));
  EXPECT_NEAR(s->value(), 0.75f, 1e-3);
  Move(At(500, 0));
  EXPECT_EQ(s->value(), 1);
  Up(At(500, 0));
  EXPECT_EQ(values.back(), 1);
  EXPECT_EQ(values.size(), 4u);

  // Grabbing the handle off its centre does not make it jump.
  s->SetMinValue(0);
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  s->SetValue(5);
  Step();
  values.clear();
  Down(At(15, 0));  // the handle is at x 0, 40 wide
  EXPECT_EQ(s->value(), 5);
  Move(At(55, 0));  // +40 px = one tenth of the bar
  EXPECT_EQ(s->value(), 6);
  Move(At(62, 0));
  EXPECT_EQ(s->value(), 6);
  Up(At(62, 0));
  EXPECT_EQ(values, (std::vector<float>{6}));

  s->SetInteractable(false);
  Drag(At(-150, 0), At(150, 0), 3);
  EXPECT_EQ(s->value(), 6);
}

TEST_F(ControlsTest, ScrollbarHandleFollowsValueAndDrag) {
  RectTransform* bar = Rect("Scrollbar", nullptr, 0, 0, 40, 400);
  bar->gameObject()->AddComponent<Image>();
  RectTransform* area = Rect("Sliding Area", bar->gameObject(), 0, 0, 0, 0);
  area->Stretch();
  RectTransform* handle = Rect("Handle", area->gameObject(), 0, 0, 0, 0);
  handle->gameObject()->AddComponent<Image>();
  auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
  sb->SetHandleRect(handle);
  sb->SetDirection(Scrollbar::Direction::BottomToTop);
  sb->SetSize(0.25f);
  sb->SetValue(0);
  Step();
  EXPECT_NEAR(handle->anchorMin().y, 0, 1e-4);
  EXPECT_NEAR(handle->anchorMax().y, 0.25f, 1e-4);

  // Dragging the handle: 300 px of travel for the whole range.
  Drag(At(0, -150), At(0, 0), 5);
  EXPECT_NEAR(sb->value(), 0.5f, 1e-3);
  EXPECT_NEAR(handle->anchorMin().y, 0.375f, 1e-3);

  // A press beside the handle steps by its size toward the finger, every frame while held,
  // until the handle is under the finger.
  Down(At(0, -180));
  EXPECT_NEAR(sb->value(), 0.25f, 1e-3);
  Step();
  EXPECT_NEAR(sb->value(), 0, 1e-3);
  Step(3);
  EXPECT_NEAR(sb->value(), 0, 1e-3);
  Up(At(0, -180));

  sb->SetNumberOfSteps(3);
  sb->SetValue(0.6f);
  EXPECT_EQ(sb->value(), 0.5f);
}

// ---- scroll view -----------------------------------------------------------------------------

TEST_F(ControlsTest, ScrollViewDragMovesTheContentWithTheFinger) {
  ScrollRect* sr = MakeScrollView(2000, ScrollRect::MovementType::Clamped);
  Step();
  EXPECT_EQ(Y(sr), 0);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4);
  // The drag begins at the first move past the threshold (here 30 px) and follows from there.
  Drag(At(0, -150), At(0, 150), 10, false);
  EXPECT_NEAR(Y(sr), 270, 0.01);
  EXPECT_TRUE(sr->dragging());
  // Horizontal is off: a sideways move changes nothing.
  Move(At(120, 150));
  EXPECT_NEAR(sr->content()->anchoredPosition().x, 0, 1e-4);
  Move(At(120, 150));  // held still: the fling speed decays toward 0
  Step(60);
  Up(At(120, 150));
  Step(30);
  EXPECT_NEAR(Y(sr), 270, 0.5);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1 - 270.0f / 1600, 1e-3);
}

TEST_F(ControlsTest, ScrollViewFlingsOnAndSlowsDown) {
  ScrollRect* sr = MakeScrollView(20000, ScrollRect::MovementType::Clamped);
  Step();
  Drag(At(0, -150), At(0, 150), 6);  // 50 px a frame, 3000 px a second
  float released = Y(sr);
  float v0 = sr->velocity().y;
  EXPECT_GT(v0, 1000);
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 60; ++i) {
    Step();
    steps.push_back(Y(sr) - last);
    last = Y(sr);
  }
  EXPECT_GT(steps.front(), 0);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << i;
  // After one second the speed is decelerationRate of what it was.
  EXPECT_NEAR(sr->velocity().y / v0, sr->decelerationRate(), 0.01);
  Step(600);
  EXPECT_EQ(sr->velocity().y, 0);
  float rest = Y(sr);
  Step(10);
  EXPECT_EQ(Y(sr), rest);

  // A new press stops the fling.
  sr->SetVelocity({0, 2000});
  Step(2);
  Down(At(0, 0));
  float held = Y(sr);
  Step(5);
  EXPECT_EQ(Y(sr), held);
  Up(At(0, 0));
}

TEST_F(ControlsTest, ClampedScrollViewStopsAtItsEnds) {
  ScrollRect* sr = MakeScrollView(1000, ScrollRect::MovementType::Clamped);
  Step();
  // Pulling down at the top end does nothing.
  Drag(At(0, 150), At(0, -150), 5, false);
  EXPECT_NEAR(Y(sr), 0, 1e-3);
  Up(At(0, -150));
  // A long fling up stops with the content's bottom at the view's bottom.
  Drag(At(0, -190), At(0, 190), 4);
  Step(300);
  EXPECT_NEAR(Y(sr), 600, 0.01);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ControlsTest, ElasticScrollViewSpringsBack) {
  ScrollRect* sr = MakeScrollView(1000, ScrollRect::MovementType::Elastic);
  Step();
  Drag(At(0, 100), At(0, -190), 10, false);
  float pulled = Y(sr);
  // Past the end with resistance: less than the finger moved.
  EXPECT_LT(pulled, -10);
  EXPECT_GT(pulled, -290 + 29);
  Step(60);  // held still
  EXPECT_NEAR(Y(sr), pulled, 1e-3);
  Up(At(0, -190));
  Step(3);
  EXPECT_GT(Y(sr), pulled);
  Step(60);
  EXPECT_NEAR(Y(sr), 0, 0.5);
}

TEST_F(ControlsTest, NormalizedPositionAndLinkedScrollbar) {
  ScrollRect* sr = MakeScrollView(1200, ScrollRect::MovementType::Clamped);
  RectTransform* bar = Rect("Scrollbar", nullptr, 230, 0, 20, 400);
  RectTransform* area = Rect("Sliding Area", bar->gameObject(), 0, 0, 0, 0);
  area->Stretch();
  RectTransform* handle = Rect("Handle", area->gameObject(), 0, 0, 0, 0);
  handle->gameObject()->AddComponent<Image>();
  auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
  sb->SetHandleRect(handle);
  sb->SetDirection(Scrollbar::Direction::BottomToTop);
  sr->SetVerticalScrollbar(sb);
  std::vector<Vector2> reported;
  sr->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
  Step();
  EXPECT_NEAR(sb->size(), 400.0f / 1200, 1e-4);
  EXPECT_NEAR(sb->value(), 1, 1e-4);

  sr->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Y(sr), 600, 0.01);
  Step();
  EXPECT_NEAR(sb->value(), 0.25f, 1e-4);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, 0.25f, 1e-4);

  // Moving the scrollbar moves the content.
  sb->SetValue(0.5f);
  EXPECT_NEAR(Y(sr), 400, 0.01);
  // Setting the content's position in code is seen too.
  sr->content()->SetAnchoredPosition({0, 200});
  Step();
  EXPECT_NEAR(sb->value(), 0.75f, 1e-4);
}

TEST_F(ControlsTest, ButtonInsideAScrollViewClicksOnlyWithoutADrag) {
  ScrollRect* sr = MakeScrollView(2000, ScrollRect::MovementType::Clamped);
  int clicks = 0;
  Button* item = MakeButton("Item", sr->content()->gameObject(), 0, -100, 300, 100, &clicks);
  static_cast<RectTransform*>(item->transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
  Step();
  Tap(At(0, 100));
  EXPECT_EQ(clicks, 1);
  Drag(At(0, 100), At(0, 140), 4, false);
  EXPECT_NEAR(Y(sr), 30, 0.01);
  EXPECT_NE(item->currentSelectionState(), Selectable::SelectionState::Pressed);
  Up(At(0, 140));
  EXPECT_EQ(clicks, 1);
  // Once the press has moved it cannot come back to a click either.
  Step(60);
  float y = Y(sr);
  Drag(At(0, 100), At(0, 150), 2, false);
  Move(At(0, 100));
  Up(At(0, 100));
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(Y(sr), y);
}

TEST_F(ControlsTest, SwitchingVerticalOffFreezesADragInProgress) {
  ScrollRect* sr = MakeScrollView(2000, ScrollRect::MovementType::Clamped);
  Step();
  Drag(At(0, -150), At(0, 0), 5, false);
  float y = Y(sr);
  sr->SetVertical(false);
  Move(At(0, 100));
  Move(At(0, 150));
  EXPECT_EQ(Y(sr), y);
  sr->SetVertical(true);
  Move(At(0, 160));
  EXPECT_GT(Y(sr), y);
  Up(At(0, 160));
}

// ---- input field -----------------------------------------------------------------------------

class InputFieldTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Image* bg = Box("Field", nullptr, 0, 0, 400, 60);
    label = Rect("Text", bg->gameObject(), 0, 0, 0, 0)->gameObject()->AddComponent<Text>();
    label->rectTransform()->Stretch(10, 0, 10, 0);
    label->SetFontSize(30);
    label->SetAlignment(TextAnchor::MiddleLeft);
    hint = Rect("Placeholder", bg->gameObject(), 0, 0, 0, 0)->gameObject()->AddComponent<Text>();
    hint->rectTransform()->Stretch(10, 0, 10, 0);
    hint->SetText("Enter text...");
    field = bg->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    Step();
  }
  void Type(const std::string& s) {
    Input::FeedText(s);
    Step();
  }
  void Key(KeyCode k) {
    Input::FeedKeyDown(k);
    Step();
    Input::FeedKeyUp(k);
    Step();
  }
  Text* label = nullptr;
  Text* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingEditingAndEndingWithReturn) {
  EXPECT_TRUE(hint->enabled());
  Type("ignored");  // not selected yet
  EXPECT_EQ(field->text(), "");
  Tap(At(0, 0));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::currentSelected(), field->gameObject());
  Type("hallo");
  Type(" wörld");
  EXPECT_EQ(field->text(), "hallo wörld");
  EXPECT_EQ(label->text(), "hallo wörld");
  EXPECT_FALSE(hint->enabled());
  Key(KeyCode::Backspace);
  Key(KeyCode::Home);
  Key(KeyCode::Right);
  Key(KeyCode::Delete);
  Type("e");
  EXPECT_EQ(field->text(), "hello wörl");
  EXPECT_EQ(field->caretPosition(), 2);
  Key(KeyCode::End);
  Key(KeyCode::Left);
  Type("ä");
  EXPECT_EQ(field->text(), "hello wöräl");
  EXPECT_EQ(changes, (std::vector<std::string>{"hallo", "hallo wörld", "hallo wörl", "hllo wörl",
                                               "hello wörl", "hello wöräl"}));
  EXPECT_TRUE(ends.empty());
  Key(KeyCode::Return);
  EXPECT_EQ(ends, (std::vector<std::string>{"hello wöräl"}));
  EXPECT_FALSE(field->isFocused());
  Type("x");
  EXPECT_EQ(field->text(), "hello wöräl");
  // A new press edits again.
  Tap(At(0, 0));
  EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditing) {
  Tap(At(0, 0));
  Type("abc");
  Tap(At(0, 400));
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
}

TEST_F(InputFieldTest, CharacterLimitAndNumberFields) {
  struct Case {
    InputField::ContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string want;
  };
  const Case cases[] = {
      {InputField::ContentType::Standard, 4, {"abcdef"}, "abcd"},
      {InputField::ContentType::Standard, 3, {"中文", "日本語"}, "中文日"},
      {InputField::ContentType::IntegerNumber, 0, {"-12a3", "-", "4.5"}, "-12345"},
      {InputField::ContentType::DecimalNumber, 0, {"3.14", ".15", "x9"}, "3.14159"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    field->SetText("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    Tap(At(0, 0));
    for (const std::string& t : c.typed) Type(t);
    EXPECT_EQ(field->text(), c.want);
    Key(KeyCode::Return);
  }
  // Set text follows the same rules.
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(3);
  field->SetText("12345");
  EXPECT_EQ(field->text(), "123");
}

TEST_F(InputFieldTest, CaretBlinksAfterTheLastCharacter) {
  Tap(At(0, 0));
  ASSERT_NE(field->caretObject(), nullptr);
  EXPECT_TRUE(field->caretVisible());
  auto caretX = [&] {
    Step();
    return static_cast<RectTransform*>(field->caretObject()->transform())->localPosition().x;
  };
  float empty = caretX();
  Type("WWW");
  float three = caretX();
  EXPECT_GT(three, empty + 30);
  Key(KeyCode::Home);
  EXPECT_NEAR(caretX(), empty, 0.5);
  // 0.85 blinks a second: off from about 0.59 s to 1.18 s after the last change.
  Step(40);
  EXPECT_FALSE(field->caretVisible());
  Step(40);
  EXPECT_TRUE(field->caretVisible());
  Key(KeyCode::Return);
  EXPECT_EQ(field->caretObject(), nullptr);
}

// ---- dropdown --------------------------------------------------------------------------------

TEST_F(ControlsTest, DropdownPickChangesTheValueOnce) {
  Image* bg = Box("Dropdown", nullptr, 0, 300, 300, 60);
  Text* caption =
      Rect("Label", bg->gameObject(), 0, 0, 300, 60)->gameObject()->AddComponent<Text>();
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->SetCaptionText(caption);
  d->AddOptions({"订单类型", "饼干关卡", "狼关卡"});
  std::vector<int> picked;
  d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  Step();
  EXPECT_EQ(caption->text(), "订单类型");

  Tap(At(0, 300));
  ASSERT_TRUE(d->IsExpanded());
  std::vector<Toggle*> items = d->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0]->isOn());
  EXPECT_FALSE(items[2]->isOn());
  // The items hang below the dropdown, one dropdown height each.
  Tap(At(0, 300 - 30 - 60 * 2 - 30));
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(caption->text(), "狼关卡");
  Step();

  // A click outside closes it without a change.
  Tap(At(0, 300));
  ASSERT_TRUE(d->IsExpanded());
  Tap(At(0, -400));
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(picked.size(), 1u);
  // So does picking the chosen one.
  Tap(At(0, 300));
  Tap(At(0, 300 - 30 - 60 * 2 - 30));
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(picked.size(), 1u);
  Step();
  // Code sets the value: clamped, and notified only when it changes.
  d->SetValue(7);
  EXPECT_EQ(d->value(), 2);
  d->SetValue(0);
  EXPECT_EQ(picked, (std::vector<int>{2, 0}));
  d->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text(), "饼干关卡");
  EXPECT_EQ(picked.size(), 2u);
}

TEST_F(ControlsTest, OpenDropdownListCoversWhatIsBelow) {
  int clicks = 0;
  MakeButton("Under", nullptr, 0, 150, 300, 60, &clicks);
  Image* bg = Box("Dropdown", nullptr, 0, 300, 300, 60);
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->AddOptions({"a", "b", "c"});
  Step();
  Tap(At(0, 300));
  ASSERT_TRUE(d->IsExpanded());
  // Item 2 lies over the button: the list takes the tap.
  Tap(At(0, 140));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(d->value(), 2);
  Step();
  Tap(At(0, 140));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, DropdownListOpensUpwardsNearTheBottomAndEscapesMasks) {
  GameObject* panel = Rect("Panel", nullptr, 0, -500, 400, 200)->gameObject();
  panel->AddComponent<RectMask2D>();
  Image* bg = Box("Dropdown", panel, 0, -40, 300, 60);  // 80 px above the screen's bottom
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->AddOptions({"a", "b", "c", "d"});
  d->SetValueWithoutNotify(3);
  Step();
  Tap(At(0, -540));
  ASSERT_TRUE(d->IsExpanded());
  // Four items of 60 do not fit below: the list stands on the dropdown's top edge.
  engine::Rect list = UIClip::ScreenRect(static_cast<RectTransform*>(d->list()->transform()));
  EXPECT_NEAR(list.y, At(0, -510).y, 0.01);
  EXPECT_NEAR(list.height, 240, 0.01);
  // Item "a", at the top, lies outside the panel's mask and still shows and takes the finger.
  Tap(At(0, -510 + 240 - 30));
  EXPECT_EQ(d->value(), 0);
}

// ---- trail -----------------------------------------------------------------------------------

TEST_F(ControlsTest, TrailKeepsRecentPointsWhileEmitting) {
  GameObject* brush = GameObject::Create("Brush");
  auto* trail = brush->AddComponent<TrailRenderer>();
  trail->SetTime(0.5f);
  trail->SetMaxPoints(16);
  for (int i = 0; i < 10; ++i) {
    brush->transform()->SetPosition({float(i) * 0.1f, 0, 0});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 10);
  for (int i = 10; i < 30; ++i) {
    brush->transform()->SetPosition({float(i) * 0.1f, 0, 0});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 16);
  EXPECT_NEAR(trail->points().back().position.x, 2.9f, 1e-4);

  // Off: no new points, the old ones age out.
  trail->SetEmitting(false);
  brush->transform()->SetPosition({5, 0, 0});
  Step(10);
  EXPECT_GT(trail->positionCount(), 0);
  EXPECT_NEAR(trail->points().back().position.x, 2.9f, 1e-4);
  Step(30);
  EXPECT_EQ(trail->positionCount(), 0);
  // Back on: starts from where the brush is.
  trail->SetEmitting(true);
  Step();
  EXPECT_EQ(trail->positionCount(), 1);
  trail->SetEnabled(false);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(ControlsTest, TrailDrawsAStripThatNarrowsAndFades) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 720, 1280));
  GameObject* camGo = GameObject::Create("Main Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(6.4f);  // 100 pixels a unit
  cam->SetBackgroundColor(Color::black());
  GameObject* brush = GameObject::Create("Brush");
  auto* trail = brush->AddComponent<TrailRenderer>();
  trail->SetTime(1);
  trail->SetStartWidth(0.4f);
  trail->SetEndWidth(0);
  trail->SetStartColor({1, 0, 0, 1});
  trail->SetEndColor({1, 0, 0, 0});
  for (int i = 0; i <= 20; ++i) {
    brush->transform()->SetPosition({-2 + 0.2f * float(i), 0, 0});
    Step();
  }
  Graphics::DrawFrame();
  int w = 0, h = 0;
  std::vector<uint32_t> px = Graphics::ReadPixels(&w, &h);
  auto red = [&](float wx, float wy) {
    Vector3 sp = cam->WorldToScreenPoint({wx, wy, 0});
    return int(px[size_t(h - 1 - int(sp.y)) * size_t(w) + size_t(sp.x)] & 255);
  };
  EXPECT_GT(red(1.9f, 0), 200);            // near the newest point: strong
  EXPECT_GT(red(1.9f, 0.15f), 150);        // and wide
  EXPECT_LT(red(-1.5f, 0), red(1.0f, 0));  // older parts fade
  EXPECT_EQ(red(1.9f, 0.3f), 0);           // outside the strip
  EXPECT_EQ(red(0, 1), 0);
  trail->SetEmitting(false);
  Step(70);
  Graphics::DrawFrame();
  px = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(red(1.9f, 0), 0);
  Graphics::Shutdown();
}

}  // namespace
