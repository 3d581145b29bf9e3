// The small widgets: the toast's text, rise, fade and end; the self-removing pop-up; the
// delayed child; the lookup that never fails.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/DelayDisablePopup.h"
#include "ui/DictionaryExtension.h"
#include "ui/SetDelay.h"
#include "ui/ShortMessage.h"
#include "widgets_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Builds an object from inline JSON, so a test states the exact components it needs and depends on
// no asset file.
GameObject* Build(const char* json) {
  return engine::Instantiate(engine::Template::Parse(json, "Prefabs/Test"));
}

// ---- the toast ---------------------------------------------------------------------------------

class ToastTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    controller = NewController();
    // Without this template ShowToast returns null, so the tests of this class stop here instead
    // of failing later for a less clear reason.
    ASSERT_TRUE(controller->ShortMessageCanvasObj);
  }
  static ShortMessage* MessageOf(GameObject* toast) {
    return toast ? toast->GetComponent<ShortMessage>() : nullptr;
  }
  GameController* controller = nullptr;
};

// The empty message shows that the padding does not depend on the text: four spaces, nothing and
// four more give eight.
TEST_F(ToastTest, TheMessageIsPaddedWithFourSpacesEachSide) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Gold_Less", "    Gold_Less    "}, {"", "        "}, {"金币不足", "    金币不足    "}};
  for (const Case& c : cases) {
    ShortMessage* m = MessageOf(controller->ShowToast(c.message));
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->SMText);
    EXPECT_EQ(m->SMText->text(), c.shown);
  }
}

TEST_F(ToastTest, RisesWaitsFadesAndIsGoneFiveSecondsAfterItStarts) {
  // The Ref turns empty when the toast is destroyed, which is how its end is detected. The plain
  // pointer m may be used only while the toast lives.
  Ref<GameObject> toast = controller->ShowToast("hello");
  ShortMessage* m = MessageOf(toast);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->SM);
  Ref<engine::CanvasGroup> group = m->SM->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  const float startY = m->SM->transform()->localPosition().y;
  EXPECT_LT(startY, ShortMessage::kRiseToY);  // it rises
  Step();                                     // the first frame: the toast starts

  // Times from here count from the toast's start. If the rise lasts one second, OutSine at 0.5 s
  // has covered sin(45°), about 0.71 of the way, where a linear rise would be at 0.5.
  StepSeconds(0.5);
  float y = m->SM->transform()->localPosition().y;
  EXPECT_GT(y, startY + (ShortMessage::kRiseToY - startY) * 0.5f);  // OutSine: past halfway
  EXPECT_LT(y, ShortMessage::kRiseToY);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(m->SM->transform()->localPosition().y, ShortMessage::kRiseToY);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  StepSeconds(0.9);  // 1.95 s: still waiting
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  StepSeconds(0.55);  // 2.5 s: fading
  EXPECT_GT(group->alpha(), 0.05f);
  EXPECT_LT(group->alpha(), 0.6f);
  StepSeconds(0.55);  // 3.05 s
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // The steps add up to 4.9 s, then to 5.05 s, so the end is pinned between the two without
  // depending on one exact frame.
  StepSeconds(1.85);  // 4.9 s
  EXPECT_TRUE(toast);
  StepSeconds(0.15);
  EXPECT_FALSE(toast);
}

TEST_F(ToastTest, TextSetAfterTheStartStillShowsAndTheMotionIsUnaffected) {
  Ref<GameObject> toast = controller->ShowToast("first");
  StepSeconds(0.5);
  ShortMessage* m = MessageOf(toast);
  // SetText shows the text exactly as given. The four spaces each side come with ShowToast, not
  // with this call.
  m->SetText("later");
  EXPECT_EQ(m->SMText->text(), "later");
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(m->SM->transform()->localPosition().y, ShortMessage::kRiseToY);
  StepSeconds(4);
  EXPECT_FALSE(toast);
}

TEST_F(ToastTest, ToastsDoNotReplaceOneAnother) {
  Ref<GameObject> a = controller->ShowToast("a");
  // The second toast starts 2 s after the first. At 5.1 s the first is gone while the second is
  // 3.1 s old; at 7.1 s the second has gone too.
  StepSeconds(2);
  Ref<GameObject> b = controller->ShowToast("b");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  StepSeconds(3.1);  // a is gone at 5 s, b lives on
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  StepSeconds(2);
  EXPECT_FALSE(b);
}

TEST_F(WidgetsTest, AToastWithoutItsCanvasGroupSaysSoAndStillGoes) {
  // The SM child has a Text but no CanvasGroup, so the fade has nothing to act on. The toast must
  // log that in its first frame and still remove itself.
  Ref<GameObject> toast = Build(R"({"name": "T",
      "components": [{"type": "ShortMessage", "SM": "SM", "SMText": "SM"}],
      "children": [{"name": "SM", "components": [{"type": "Text"}]}]})");
  engine::Log::Clear();
  Step();
  EXPECT_TRUE(engine::Log::Contains("has no CanvasGroup"));
  StepSeconds(5.1);
  EXPECT_FALSE(toast);
}

// ---- DelayDisablePopup -------------------------------------------------------------------------

constexpr const char* kPopup =
    R"({"name": "Popup", "components": [{"type": "DelayDisablePopup"}]})";

TEST_F(WidgetsTest, APopupRemovesItselfTwoAndAHalfSecondsAfterItIsEnabled) {
  Ref<GameObject> popup = Build(kPopup);
  ASSERT_TRUE(popup->GetComponent<DelayDisablePopup>());
  // 2.45 s and then 2.55 s lie on either side of the 2.5 s limit.
  StepSeconds(2.45);
  EXPECT_TRUE(popup);
  StepSeconds(0.1);
  EXPECT_FALSE(popup);
}

TEST_F(WidgetsTest, DisablingAPopupStopsItsWaitAndEnablingStartsANewOne) {
  Ref<GameObject> popup = Build(kPopup);
  StepSeconds(2);
  popup->SetActive(false);
  StepSeconds(3);  // the first wait would have ended
  EXPECT_TRUE(popup);
  popup->SetActive(true);
  // Had the wait resumed where it stopped after 2 s, the popup would be gone 0.5 s after being
  // enabled. Being alive at 2.45 s proves that the whole wait started again.
  StepSeconds(2.45);
  EXPECT_TRUE(popup);
  StepSeconds(0.1);
  EXPECT_FALSE(popup);
}

// ---- SetDelay ----------------------------------------------------------------------------------

TEST_F(WidgetsTest, SetDelayHidesItsChildThenShowsItAfterShowTime) {
  // The obj entry names the child, and the component receives that child as an object reference.
  GameObject* root = Build(R"({"name": "Reward",
      "components": [{"type": "SetDelay", "ShowTime": 0.5, "obj": "Close"}],
      "children": [{"name": "Close"}]})");
  SetDelay* delay = root->GetComponent<SetDelay>();
  ASSERT_NE(delay, nullptr);
  EXPECT_FLOAT_EQ(delay->ShowTime, 0.5f);
  ASSERT_TRUE(delay->obj);
  GameObject* child = delay->obj;
  EXPECT_EQ(child->name(), "Close");
  EXPECT_TRUE(child->activeSelf());  // not before the component first runs
  // The first frame hides the child and starts the wait of 0.5 s. It is still hidden 0.45 s later
  // and visible at 0.55 s.
  Step();
  EXPECT_FALSE(child->activeSelf());
  StepSeconds(0.45);
  EXPECT_FALSE(child->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(child->activeSelf());
  StepSeconds(1);
  EXPECT_TRUE(child->activeSelf());  // shown from then on
}

TEST_F(WidgetsTest, SetDelayWithoutAChildDoesNothing) {
  GameObject* root =
      Build(R"({"name": "R", "components": [{"type": "SetDelay", "ShowTime": 0.1}]})");
  // Runs well past the ShowTime of 0.1 s, so the moment at which a child would be shown is also
  // reached with none set.
  StepSeconds(0.5);
  EXPECT_TRUE(root->activeSelf());
}

// ---- DictionaryExtension -----------------------------------------------------------------------

TEST(DictionaryExtensionTest, AMissingKeyGivesTheEmptyValueAndLeavesTheMapAlone) {
  std::map<int, std::string> names{{1, "Play"}, {4, "Shop"}};
  EXPECT_EQ(DictionaryExtension::TryGet(names, 4), "Shop");
  // A lookup with operator[] would insert key 7. TryGet must return an empty value and leave the
  // size at 2.
  EXPECT_EQ(DictionaryExtension::TryGet(names, 7), "");
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names.count(7), 0u);

  // The same must hold for a map with another comparator and for values whose empty form is a null
  // reference or 0.
  std::map<std::string, Ref<GameObject>, std::less<>> panels;
  EXPECT_FALSE(DictionaryExtension::TryGet(panels, std::string("Shop")));
  EXPECT_TRUE(panels.empty());
  std::map<std::string, int> counts{{"a", 3}};
  EXPECT_EQ(DictionaryExtension::TryGet(counts, std::string("b")), 0);
}

}  // namespace
