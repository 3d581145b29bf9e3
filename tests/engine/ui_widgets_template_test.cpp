// Widgets from templates: the gallery fixture builds with every reference in place, works under
// the finger, and survives a save and a copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetGeometry.h"
#include "ui_widgets_fixture.h"

using namespace engine;
using widgets_test::WidgetTest;

namespace {

// Runs each test on its own freshly built copy of the gallery. Tests name objects by path below
// the gallery root, and the gestures inherited from WidgetTest advance the world a frame at a
// time, so results can be read right after a tap.
class GalleryTest : public WidgetTest {
 protected:
  // The base set-up comes first because it resets the world and registers the UI and widget
  // components that the template names. Clearing the log just before loading means a later
  // Errors() call reports only what building the gallery, or the test itself, logged.
  void SetUp() override {
    WidgetTest::SetUp();
    Resources::AddRoot(FRUVELLE_TEST_DATA "/gallery");
    Log::Clear();
    gallery = Instantiate(Resources::LoadTemplate("Prefabs/Gallery"));
    Step();
  }
  // The added root is dropped again here, so the next test does not search the gallery folder.
  void TearDown() override {
    WidgetTest::TearDown();
    Resources::ResetRoots();
  }
  // The path starts below the gallery and leaves out the gallery's own name. A path that leads
  // nowhere gives null.
  GameObject* Node(const std::string& path) const {
    Transform* t = gallery->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Null stands for a missing object as well as a missing component, so a test that must not go on
  // without the widget asserts on the result first.
  template <typename T>
  T* Get(const std::string& path) const {
    GameObject* go = Node(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The object must have a RectTransform, since the cast is not checked.
  static Vector2 Centre(GameObject* go) {
    Canvas::UpdateAllLayouts();  // no drawing here: lay out before measuring
    return WidgetGeometry::ScreenCenter(static_cast<RectTransform*>(go->transform()));
  }
  static void TapOn(GameObject* go) { Tap(Centre(go)); }

  GameObject* gallery = nullptr;
};

// One line per error, so an empty string means nothing went wrong and a failed comparison prints
// the messages themselves.
std::string Errors() {
  std::string out;
  for (const LogLine& l : Log::TakeEntries())
    if (l.level == LogLevel::Error) out += l.text + "\n";
  return out;
}

TEST_F(GalleryTest, BuildsWithEveryReferenceInPlace) {
  // Checked first because a bad property is logged and skipped: a widget can exist and still have
  // lost a setting.
  EXPECT_EQ(Errors(), "");
  auto* scroll = Get<ScrollRect>("ScrollView");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content()->gameObject(), Node("ScrollView/Viewport/Content"));
  EXPECT_EQ(scroll->viewport()->gameObject(), Node("ScrollView/Viewport"));
  EXPECT_EQ(scroll->verticalScrollbar(), Get<Scrollbar>("ScrollView/Scrollbar"));
  EXPECT_FALSE(scroll->horizontal());
  // The handle covers the visible share of the content: 280 units of viewport over 700 of content
  // is 0.4.
  EXPECT_NEAR(Get<Scrollbar>("ScrollView/Scrollbar")->size(), 280.0f / 700, 1e-3);

  auto* t1 = Get<Toggle>("Toggles/Toggle1");
  auto* t2 = Get<Toggle>("Toggles/Toggle2");
  EXPECT_EQ(t1->group(), Get<ToggleGroup>("Toggles"));
  EXPECT_EQ(t1->graphic(), Get<Image>("Toggles/Toggle1/Background/Checkmark"));
  EXPECT_TRUE(t1->isOn());
  EXPECT_FALSE(t2->isOn());

  auto* slider = Get<Slider>("Slider");
  EXPECT_EQ(slider->value(), 40);
  // The fill follows the value through its right anchor: 40 puts it at 0.4 of the parent's width.
  EXPECT_NEAR(slider->fillRect()->anchorMax().x, 0.4f, 1e-4);

  auto* field = Get<InputField>("InputField");
  EXPECT_EQ(field->textComponent(), Get<Text>("InputField/Text Area/Text"));
  EXPECT_EQ(field->characterLimit(), 12);

  auto* dropdown = Get<Dropdown>("Dropdown");
  // Fatal on a wrong count, because the next check indexes the fourth option.
  ASSERT_EQ(dropdown->options().size(), 6u);
  EXPECT_EQ(dropdown->options()[3].text, "한국어");
  EXPECT_EQ(Get<Text>("Dropdown/Label")->text(), "English");
  EXPECT_FALSE(Node("Dropdown/Template")->activeSelf());
  EXPECT_FALSE(Get<Button>("Buttons/DisabledButton")->interactable());
}

TEST_F(GalleryTest, WidgetsWorkUnderTheFinger) {
  // The finger lands on a child graphic, yet the Toggle on its parent must react, and the group
  // must switch Toggle1 off in the same tap.
  TapOn(Node("Toggles/Toggle2/Background"));
  EXPECT_FALSE(Get<Toggle>("Toggles/Toggle1")->isOn());
  EXPECT_TRUE(Get<Toggle>("Toggles/Toggle2")->isOn());

  // The dropdown's list is a copy of its template, one item per option, scrolled so the chosen
  // one shows.
  auto* dropdown = Get<Dropdown>("Dropdown");
  TapOn(dropdown->gameObject());
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->list();
  EXPECT_EQ(list->name(), "Dropdown List");
  EXPECT_EQ(list->parent(), gallery);  // out of any mask around the dropdown
  ASSERT_EQ(dropdown->items().size(), 6u);
  EXPECT_EQ(dropdown->items()[1]->GetComponentInChildren<Text>()->text(), "中文");
  // The first item is ticked because the dropdown still has value 0, the "English" its label
  // shows.
  EXPECT_TRUE(dropdown->items()[0]->isOn());
  auto* content = list->transform()->Find("Viewport/Content");
  ASSERT_NE(content, nullptr);
  // Six items in 300 units come to 50 units an item.
  EXPECT_NEAR(static_cast<RectTransform*>(content)->size().y, 300, 1e-3);
  // Index 2 is the third option. Choosing it must set the value, rewrite the label and close the
  // list.
  TapOn(dropdown->items()[2]->gameObject());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(Get<Text>("Dropdown/Label")->text(), "日本語");
  EXPECT_FALSE(dropdown->IsExpanded());
  Step();
  EXPECT_EQ(Node("Dropdown/Dropdown List"), nullptr);
  EXPECT_FALSE(Node("Dropdown/Template")->activeSelf());

  // Scrolling the list up moves its scrollbar.
  auto* scroll = Get<ScrollRect>("ScrollView");
  Vector2 c = Centre(scroll->gameObject());
  Drag(c, {c.x, c.y + 200}, 10);
  // The extra frames let movement left over from the release die down before the two positions are
  // compared.
  Step(120);
  EXPECT_NEAR(Get<Scrollbar>("ScrollView/Scrollbar")->value(), scroll->verticalNormalizedPosition(),
              1e-4);
  // With 700 units of content in a 280 unit viewport, 420 can scroll. A 200 unit drag is nearly
  // half of that, so the limit of 0.9 leaves plenty of room.
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
  EXPECT_EQ(Errors(), "");
}

// Each setting is moved away from what the fixture holds (Toggle1 on, option 0 chosen), so a copy
// that fell back to the fixture's values would fail.
TEST_F(GalleryTest, SavedAndCopiedWidgetsKeepTheirSettings) {
  Get<Toggle>("Toggles/Toggle3")->SetIsOn(true);
  Get<Dropdown>("Dropdown")->SetValue(4);
  Get<InputField>("InputField")->SetText("Zoë");

  std::shared_ptr<const Template> saved = Template::FromObject(gallery);
  EXPECT_EQ(Errors(), "");
  std::string json = saved->ToJson();
  EXPECT_NE(json.find("\"type\": \"ScrollRect\""), std::string::npos);
  // References are written as paths from the saved root, which lets them be resolved again inside
  // a new instance.
  EXPECT_NE(json.find("\"content\": \"ScrollView/Viewport/Content\""), std::string::npos);
  EXPECT_NE(json.find("Français"), std::string::npos);

  // Two routes to a copy: through the saved template, and straight from the live object. Both must
  // give the same result.
  GameObject* copies[] = {Instantiate(saved), Instantiate(gallery)};
  for (GameObject* copy : copies) {
    SCOPED_TRACE(copy == copies[0] ? "saved" : "copied");
    auto find = [&](const std::string& p) { return copy->transform()->Find(p)->gameObject(); };
    EXPECT_TRUE(find("Toggles/Toggle3")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(find("Toggles/Toggle1")->GetComponent<Toggle>()->isOn());
    // Both sides are looked up in the copy, so a reference still pointing into the original
    // gallery fails here.
    EXPECT_EQ(find("Toggles/Toggle3")->GetComponent<Toggle>()->group(),
              find("Toggles")->GetComponent<ToggleGroup>());
    auto* scroll = find("ScrollView")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content()->gameObject(), find("ScrollView/Viewport/Content"));
    auto* d = find("Dropdown")->GetComponent<Dropdown>();
    EXPECT_EQ(d->value(), 4);
    EXPECT_EQ(d->templateRect()->gameObject(), find("Dropdown/Template"));
    EXPECT_EQ(find("InputField")->GetComponent<InputField>()->text(), "Zoë");
    EXPECT_EQ(find("Buttons/OkButton")->GetComponent<Button>()->targetGraphic(),
              find("Buttons/OkButton")->GetComponent<Image>());
  }
  EXPECT_EQ(Errors(), "");
}

TEST_F(GalleryTest, BadWidgetPropertiesAreReportedAndSkipped) {
  // Covers three kinds of mistake: an unknown enum name, a path that leads to no object, and a
  // number where a path belongs.
  auto t = Template::Parse(R"({"name": "Bad", "transform": {"type": "RectTransform"},
      "components": [
        {"type": "Button", "transition": "Wobble", "targetGraphic": "Nowhere"},
        {"type": "ScrollRect", "movementType": "Sideways", "content": 7}]})",
                           "Prefabs/Bad");
  GameObject* go = Instantiate(t, canvasGo->transform());
  std::string errors = Errors();
  EXPECT_NE(errors.find("\"transition\" must be one of"), std::string::npos) << errors;
  EXPECT_NE(errors.find("targetGraphic"), std::string::npos) << errors;
  EXPECT_NE(errors.find("movementType"), std::string::npos) << errors;
  EXPECT_NE(errors.find("content"), std::string::npos) << errors;
  ASSERT_NE(go->GetComponent<Button>(), nullptr);
  // A rejected value leaves the component in place with its default: ColorTint, Elastic and a null
  // content.
  EXPECT_EQ(go->GetComponent<Button>()->transition(), Selectable::Transition::ColorTint);
  EXPECT_EQ(go->GetComponent<ScrollRect>()->movementType(), ScrollRect::MovementType::Elastic);
  EXPECT_EQ(go->GetComponent<ScrollRect>()->content(), nullptr);
}

}  // namespace
