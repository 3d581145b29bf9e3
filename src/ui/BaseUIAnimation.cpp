/*
 * Plays the shared interface animations: button bounces, pop-up slides, the reward display,
 * pickups and the flights of collected icons to their goal counters. Most effects start tweens and
 * continue in completion callbacks, which hold Refs because their targets can be destroyed
 * meanwhile. The slide out ends in End, which has UIManager release the pop-up and may open the
 * next one. The icons of a reward display share one RewardDisplay, whose mask is their parent, so
 * destroying the mask removes them all. A goal flight runs from GatherAnimation, by way of
 * PassLevel, to EndFlyNew, which updates the counter and checks for the win.
 */
#include "ui/BaseUIAnimation.h"

#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "foundation/Saturating.h"
#include "foundation/SoundController.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "map/LevelSceneUI.h"
#include "ui/TemplateSpawner.h"
#include "ui/UIManager.h"

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace tw = engine::tween;

namespace {

constexpr const char* kPanel = "Panel";
constexpr const char* kNum = "num";

void PlaySound(const char* key) {
  if (SoundController::Sound) SoundController::Sound->playNow(key);
}

// The blur of the main camera (only its radius is kept).
void SetBlur(float radius) {
  if (engine::Camera* cam = engine::Camera::main()) cam->SetBlurRadius(radius);
}

std::string ScaleText(Vector3 s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", double(s.x), double(s.y), double(s.z));
  return buf;
}

// A new object of `tpl` made a child of `parent` with its world position kept.
GameObject* CreateUnder(const std::shared_ptr<const engine::Template>& tpl, Transform* parent) {
  return TemplateSpawner::Spawn(tpl, parent, true);
}

}  // namespace

void BaseUIAnimation::Awake() {
  ApplyRuleA(this, action);
}

void BaseUIAnimation::Start() {
  // An instance already due for destruction must not reset the count of icons in flight.
  if (gameObject()->destroyPending()) return;
  flyCount = 0;
}

// ---- buttons -----------------------------------------------------------------------------------

void BaseUIAnimation::ClickButton(GameObject* obj) {
  // Lowered until SetClickState raises it again 0.5 s later.
  DataManager::bClick = false;
  PlaySound("button");
  if (obj) {
    Transform* t = obj->transform();
    // None of the six tweens has a delay, so they start together; the longest, 0.334 s, ends on
    // scale 1.
    tw::DoScale(t, {0.7f, 0.7f, 1}, 0.1f);
    tw::DoScale(t, {0.7f, 0.95f, 1}, 0.1167f);
    tw::DoScale(t, {0.8f, 0.7f, 1}, 0.1167f);
    tw::DoScale(t, {0.75f, 0.85f, 1}, 0.083f);
    tw::DoScale(t, {0.8f, 0.8f, 1}, 0.083f);
    tw::DoScale(t, {1, 1, 1}, 0.334f)->SetEase(Ease::OutBounce);
  }
  // Started even without an object, since nothing else here would raise bClick again.
  StartRoutine(SetClickState());
}

engine::Routine BaseUIAnimation::SetClickState() {
  co_await engine::Wait(0.5);
  DataManager::bClick = true;
}

// The scale found on entry is the one the button grows to, so it must be at its full size when
// this is called; a call halfway through the growth would take the smaller size as the target.
// With bloop the pulse then swings around scale 1, whatever that size was.
void BaseUIAnimation::CreateButton(GameObject* obj, bool bloop) {
  if (!obj) return;
  Transform* t = obj->transform();
  const Vector3 scale = t->localScale();
  t->SetLocalScale({0, 0, 1});
  auto tween = tw::DoScale(t, scale, 0.5f)->SetEase(Ease::OutBack);
  if (bloop)
    tween->OnComplete([self = Ref<BaseUIAnimation>(this), target = Ref<GameObject>(obj)] {
      if (self && target) self->ButtonPingpong(target);
    });
}

// One round takes 2.2 s: 1.0 s wide, then 1.2 s tall after a delay of 1.0 s. The last callback
// starts the next round, and the pulse ends only when the button or this component is gone.
void BaseUIAnimation::ButtonPingpong(GameObject* obj) {
  if (!obj) return;
  Transform* t = obj->transform();
  tw::DoScale(t, {1.04f, 0.95f, 1}, 1.0f)->SetEase(Ease::InOutSine);
  tw::DoScale(t, {0.95f, 1.04f, 1}, 1.2f)
      ->SetDelay(1.0f)
      ->SetEase(Ease::InOutSine)
      ->OnComplete([self = Ref<BaseUIAnimation>(this), target = Ref<GameObject>(obj)] {
        if (self && target) self->ButtonPingpong(target);
      });
}

// ---- pop-up slides
// -------------------------------------------------------------------------------

void BaseUIAnimation::StartAnimation(GameObject* obj) {
  Transform* panel = obj ? obj->transform()->Find(kPanel) : nullptr;
  if (!panel) {
    if (obj) engine::Log::Error("the pop-up " + obj->name() + " has no child \"Panel\" to slide");
    return;
  }
  // Moved off screen at once, so the panel is not seen in its place during the short wait in
  // SlideIn.
  panel->SetLocalPosition({0, 1500, 0});
  StartRoutine(SlideIn(panel));
}

engine::Routine BaseUIAnimation::SlideIn(Ref<Transform> panel) {
  // The panel is held by a Ref because the pop-up can be destroyed during this wait.
  co_await engine::Wait(0.01);
  SetBlur(0.5f);
  if (!panel) co_return;
  panel->SetLocalPosition({0, 1500, 0});
  // Overshoots to -50 in 0.2 s; the second tween is delayed by the same 0.2 s and settles at 0
  // after 0.3 s in all.
  tw::DoLocalMoveY(panel, -50, 0.2f)->SetEase(Ease::OutSine);
  tw::DoLocalMoveY(panel, 0, 0.1f)->SetDelay(0.2f)->SetEase(Ease::InSine);
}

void BaseUIAnimation::ReleaseAnimation(GameObject* obj, EnumUIType enumUIType) {
  SetBlur(0);
  Transform* panel = obj ? obj->transform()->Find(kPanel) : nullptr;
  if (!panel) {
    if (obj) engine::Log::Error("the pop-up " + obj->name() + " has no child \"Panel\" to slide");
    // End must be reached on this path too, or a pop-up without a Panel child would never be
    // released.
    End(enumUIType);
    return;
  }
  // Lifts to 50 for 0.1 s, then falls to -1500 in 0.2 s, so the release comes 0.3 s after the
  // call.
  tw::DoLocalMoveY(panel, 50, 0.1f)->SetEase(Ease::OutSine);
  tw::DoLocalMoveY(panel, -1500, 0.2f)
      ->SetDelay(0.1f)
      ->SetEase(Ease::InSine)
      ->OnComplete([self = Ref<BaseUIAnimation>(this), enumUIType] {
        if (self) self->End(enumUIType);
      });
}

void BaseUIAnimation::End(EnumUIType enumUIType) {
  UIManager& manager = UIManager::Instance();
  DataManager& dm = DataManager::Instance();
  // The closing pop-up is released before a following one is opened.
  manager.CloseUI(enumUIType);
  if (enumUIType == EnumUIType::FreeDropsUI) {
    // Closing the free drops leads back to PlayUI unless bFreeDrops was set; the flag holds for
    // one closing and is reset below.
    if (!dm.bFreeDrops) manager.OpenUI(EnumUIType::PlayUI, {});
    dm.bFreeDrops = false;
  }
  // The flag is only read here; code elsewhere, such as VipRewardChinaPanel::InitUI, clears it.
  if (dm.OpenVipTemp) manager.OpenUI(EnumUIType::VipReward2UI, {});
}

// ---- map side menu
// -------------------------------------------------------------------------------

void BaseUIAnimation::LevelOpenBtn(GameObject* ExtendObj, GameObject*, GameObject*, GameObject*,
                                   GameObject*, GameObject*) {
  PlaySound("button_menu_show");
  if (auto* anim = ExtendObj ? ExtendObj->GetComponent<engine::Animator>() : nullptr) {
    // The two flags are switched as a pair; LevelHideBtn sets the opposite values.
    anim->SetBool("show", true);
    anim->SetBool("hide", false);
  }
  // Opening is cleared at once, without waiting for the menu animation to end.
  EndHideBtn();
}

void BaseUIAnimation::LevelHideBtn(GameObject* ExtendObj, GameObject*, GameObject*, GameObject*,
                                   GameObject*, GameObject*) {
  PlaySound("button_menu_show");
  if (auto* anim = ExtendObj ? ExtendObj->GetComponent<engine::Animator>() : nullptr) {
    anim->SetBool("show", false);
    anim->SetBool("hide", true);
  }
  EndHideBtn();
}

void BaseUIAnimation::EndHideBtn() {
  LevelSceneUI::Opening = false;
}

// ---- reward display
// ------------------------------------------------------------------------------

std::vector<BaseUIAnimation::AwardSlot> BaseUIAnimation::AwardLayout(int n) {
  // Each slot is a position under the mask and the delay before its icon appears. Four items make
  // two rows of two, starting at 0.1, 0.5, 1.0 and 1.5 s. The first slot has the shortest delay,
  // which CreateAward relies on, as that item makes the mask. Other counts give an empty list, and
  // ShowProp then shows nothing.
  switch (n) {
    case 1:
      return {{{0, 150, 0}, 0.1f}};
    case 2:
      return {{{-150, 150, 0}, 0.1f}, {{150, 150, 0}, 0.5f}};
    case 3:
      return {{{-250, 150, 0}, 0.1f}, {{0, 150, 0}, 0.5f}, {{250, 150.5f, 0}, 1.0f}};
    case 4:
      return {
          {{-150, 250, 0}, 0.1f}, {{150, 250, 0}, 0.5f}, {{-150, 0, 0}, 1.0f}, {{150, 0, 0}, 1.5f}};
    case 5:
      return {{{-250, 250, 0}, 0.1f},
              {{0, 250, 0}, 0.5f},
              {{250, 250, 0}, 1.0f},
              {{-150, 0, 0}, 1.5f},
              {{150, 0, 0}, 2.0f}};
    case 6:
      return {{{-250, 250, 0}, 0.1f}, {{0, 250, 0}, 0.5f}, {{250, 250, 0}, 1.0f},
              {{-250, 0, 0}, 1.5f},   {{0, 0, 0}, 2.0f},   {{250, 0, 0}, 2.5f}};
    default:
      return {};
  }
}

// 5 gives "+5", while -24 and -2 both give "+1". Zero gives an empty text, though CreateAward
// hides the label in that case.
std::string BaseUIAnimation::CountLabel(int num) {
  if (num == 0) return {};
  if (num == -24 || num == -2) return "+1";
  return "+" + std::to_string(num);
}

bool BaseUIAnimation::EnsureRewardTemplates() {
  struct Slot {
    std::shared_ptr<const engine::Template>* field;
    const char* path;
  };
  const Slot slots[] = {
      {&Bgmask, kBgmaskPath}, {&AwardImgObj, kAwardImgPath}, {&lightObj_, kLightPath}};
  // The loop goes on after a failure, so each missing template is logged. Loaded ones are kept in
  // their fields and a missing one is tried again on the next call.
  bool ok = true;
  for (const Slot& s : slots) {
    if (!*s.field) *s.field = engine::Resources::TryLoadTemplate(s.path);
    if (!*s.field) {
      engine::Log::Error(std::string("ShowProp: the reward template \"") + s.path +
                         "\" is missing");
      ok = false;
    }
  }
  return ok;
}

void BaseUIAnimation::ShowProp(const std::vector<int>& Ltype, const std::vector<int>& Lnum,
                               GameObject* obj) {
  const int n = int(Ltype.size());
  // Every count is checked before the first item is scheduled, so a short list shows nothing
  // rather than half a display.
  if (Lnum.size() < Ltype.size()) {
    engine::Log::Error("ShowProp: " + std::to_string(Ltype.size()) + " items but " +
                       std::to_string(Lnum.size()) + " counts");
    return;
  }
  // Stored before the layout check, because IECreatAward reads it later for the size of its own
  // display.
  propNum = n;
  const std::vector<AwardSlot> layout = AwardLayout(n);
  if (layout.empty()) return;
  if (!EnsureRewardTemplates()) return;
  // A fresh display per call keeps overlapping rewards apart: each item holds its own display and
  // cannot land on the mask of a newer one.
  auto display = std::make_shared<RewardDisplay>();
  display->propNum = n;
  for (int i = 0; i < n; ++i)
    StartRoutine(CreateAward(display, obj, Ltype[size_t(i)], Lnum[size_t(i)], layout[size_t(i)].pos,
                             layout[size_t(i)].fTime, i == 0));
}

engine::Routine BaseUIAnimation::IECreatAward(GameObject* obj, int type, int num, Vector3 pos,
                                              float fTime, bool bAddMask) {
  // An item with the mask starts a new display, and one without it joins the latest. When there is
  // none to join, the new display has no mask and CreateAward shows nothing.
  std::shared_ptr<RewardDisplay> display =
      bAddMask || !current_ ? std::make_shared<RewardDisplay>() : current_;
  if (bAddMask) display->propNum = propNum;
  co_await CreateAward(display, obj, type, num, pos, fTime, bAddMask);
}

engine::Routine BaseUIAnimation::CreateAward(std::shared_ptr<RewardDisplay> display,
                                             Ref<GameObject> obj, int type, int num, Vector3 pos,
                                             float fTime, bool bAddMask) {
  if (!obj) obj = GameObject::Find("Canvas");
  co_await engine::Wait(fTime);
  if (!EnsureRewardTemplates()) co_return;
  // Looked up a second time because the parent can be destroyed during the wait.
  if (!obj) obj = GameObject::Find("Canvas");

  if (bAddMask) {
    GameObject* mask = CreateUnder(Bgmask, obj ? obj->transform() : nullptr);
    if (!mask) co_return;
    mask->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    mask->transform()->SetLocalPosition({0, 0, 0});
    display->mask = mask;
    // Only set once the mask exists, so later items without a mask of their own can join this
    // display.
    current_ = display;
    bgmaskObj = mask;
  }
  // The background of this display; gone (destroyed by an earlier fade) means nothing to add to.
  GameObject* mask = display->mask.get();
  if (!mask) co_return;

  GameObject* light = CreateUnder(lightObj_, mask->transform());
  if (light) {
    light->transform()->SetLocalPosition(pos);
    light->transform()->SetLocalScale({1, 1, 1});
    // The light goes after 1 s, while the icon stays until the mask is destroyed.
    engine::Destroy(light, 1.0f);
  }

  GameObject* icon = CreateUnder(AwardImgObj, mask->transform());
  if (!icon) co_return;
  icon->transform()->SetLocalPosition(pos);
  icon->transform()->SetLocalScale({1, 1, 1});
  if (auto* image = icon->GetComponent<engine::Image>())
    image->SetSprite(engine::Resources::TryLoadSprite(RewardItem::IconPath(type)));

  Transform* label = icon->transform()->Find(kNum);
  if (label) {
    if (num == 0) {
      label->gameObject()->SetActive(false);
    } else if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
      text->SetText(CountLabel(num));
    }
  }
  engine::Log::Info("道具大小1=" + ScaleText(icon->transform()->localScale()));

  // Icon steps one after another; each label step joins its icon step 0.1 s late.
  Transform* it = icon->transform();
  auto seq = engine::Sequence::Create();
  seq->Append(tw::DoScale(it, 1.5f, 0.3f)->SetEase(Ease::OutSine));
  if (label) seq->Join(tw::DoScale(label, 1.5f, 0.3f)->SetEase(Ease::OutSine)->SetDelay(0.1f));
  seq->Append(tw::DoScale(it, 0.8f, 0.3f)->SetEase(Ease::InSine));
  if (label) seq->Join(tw::DoScale(label, 0.8f, 0.3f)->SetEase(Ease::OutSine)->SetDelay(0.1f));
  seq->Append(tw::DoScale(it, 1.0f, 0.3f)->SetEase(Ease::OutSine));
  if (label) seq->Join(tw::DoScale(label, 1.0f, 0.3f)->SetEase(Ease::OutSine)->SetDelay(0.1f));
  // Each icon calls HideDisplay when its steps end, so the first to finish sets the time of the
  // fade. The delay there grows with the number of items and leaves the later ones time to play.
  seq->OnComplete([self = Ref<BaseUIAnimation>(this), display] {
    if (self) self->HideDisplay(display);
  });
}

// Hides the latest mask made by CreateAward. Only propNum matters; it sets the delay and loses any
// fraction.
void BaseUIAnimation::HideBuy(GameObject* /*obj*/, float /*Ftime*/, float propNum) {
  auto display = std::make_shared<RewardDisplay>();
  display->mask = bgmaskObj;
  display->propNum = int(propNum);
  HideDisplay(display);
}

void BaseUIAnimation::HideDisplay(const std::shared_ptr<RewardDisplay>& display) {
  GameObject* mask = display->mask.get();
  if (!mask) return;
  // For 3 items the fade starts after 3 * 0.5 + 0.5 = 2.0 s and lasts 0.5 s, and the mask is
  // destroyed after 3.0 s. A mask without a canvas group is not faded but still goes at that time.
  const float n = float(display->propNum);
  if (auto* group = mask->GetComponent<engine::CanvasGroup>()) {
    Ref<engine::CanvasGroup> g = group;
    tw::DoFloat(
        group, [g] { return g ? g->alpha() : 0.0f; },
        [g](float a) {
          if (g) g->SetAlpha(a);
        },
        0, 0.5f)
        ->SetDelay(n * 0.5f + 0.5f);
  }
  engine::Destroy(mask, n * 0.5f + 1.5f);
}

// ---- pickups
// -------------------------------------------------------------------------------------

void BaseUIAnimation::GoldAnimation(GameObject* obj, Vector3 pos, int iPercentage) {
  Pickup(obj, pos, iPercentage, true);
}

void BaseUIAnimation::LiveAnimation(GameObject* obj, Vector3 pos, int iPercentage) {
  Pickup(obj, pos, iPercentage, false);
}

void BaseUIAnimation::Pickup(GameObject* obj, Vector3 pos, int iPercentage, bool gold) {
  if (!obj) return;
  // The random delay spreads out pickups started together. With d = 0.2 the icon grows from 0.2 to
  // 0.7 s, rests, flies from 1.2 s and lands at 1.7 s.
  const float d = engine::Random::Range(0.0f, 0.5f);
  Transform* t = obj->transform();
  t->SetLocalScale({0, 0, 0});
  tw::DoScale(t, {1, 1, 1}, 0.5f)->SetDelay(d);
  tw::DoLocalMove(t, pos, 0.5f)
      ->SetDelay(d + 1.0f)
      ->OnComplete([target = Ref<GameObject>(obj), gold, iPercentage] {
        if (target) engine::Destroy(target.get());
        // The gold display is updated on landing, even if the icon was destroyed on the way. Lives
        // skip this step and make no use of iPercentage.
        if (gold && LevelSceneUI::action) LevelSceneUI::action->IEUpdateGold(iPercentage);
      });
}

// ---- goal flights
// --------------------------------------------------------------------------------

float BaseUIAnimation::FlightDuration(float length) {
  // Lengths below 4.3 count as 4.3, so the shortest flight takes about 0.83 s; a length of 5.2
  // takes 1 s. Above 6.3 the time is fixed.
  const float v = length < 4.3f ? 4.3f : length;
  return v > 6.3f ? 1.0192308f : v / 5.2f;
}

void BaseUIAnimation::GatherAnimation(GameObject* icon, Vector3 pos, int row, int col,
                                      const std::string& key, Bubble* counter) {
  if (!icon) return;
  Transform* t = icon->transform();
  t->SetLocalScale({0.5f, 0.5f, 1});
  // Counted from the gathering on, before the flight itself starts; EndFlyNew takes it back when
  // the icon lands.
  ++flyCount;
  if (CandyIco* ico = icon->GetComponent<CandyIco>()) ico->inFlight = true;
  tw::DoScale(t, {1.1f, 1.1f, 1}, 0.1f)
      ->SetEase(Ease::InBack)
      ->OnComplete(
          [target = Ref<GameObject>(icon), pos, row, col, key, bubble = Ref<Bubble>(counter)] {
            // The rules and the counter are looked up only now, after the 0.1 s growth, since the
            // level may have ended in between.
            if (!target) return;
            PassLevel* rules = PassLevel::action.get();
            if (rules && bubble) {
              rules->FlyNew(target.get(), pos, row, col, key, bubble.get());
              return;
            }
            // No level rules (or no counter) to fly to: the icon goes and stops counting.
            engine::Destroy(target.get());
          });
}

void BaseUIAnimation::FlyAnimationNew(GameObject* icon, std::vector<Vector3> path, float length,
                                      Bubble* counter) {
  if (!icon) return;
  // The path is in the local space of the icon's parent, so the icon must not be moved to another
  // parent during the flight.
  tw::DoLocalPath(icon->transform(), std::move(path), FlightDuration(length),
                  engine::PathType::CatmullRom, 10)
      ->SetEase(Ease::InSine)
      ->OnComplete([self = Ref<BaseUIAnimation>(this), target = Ref<GameObject>(icon),
                    bubble = Ref<Bubble>(counter)] {
        if (!self || !target) return;
        if (bubble)
          self->EndFlyNew(target.get(), bubble.get());
        else
          engine::Destroy(target.get());  // its counter is gone: it lands nowhere
      });
}

// Lands one icon: lowers its counter, books the removal, plays the sound, destroys the icon and
// then looks for the win. Both arguments are required; without either nothing is counted.
void BaseUIAnimation::EndFlyNew(GameObject* icon, Bubble* counter) {
  if (!icon || !counter) return;
  counter->SetBubbleNumber(counter->value - 1);
  if (counter->value == 0) LevelManager::RemoveTargetNum = LevelManager::AllTargetNum;
  ++LevelManager::RemoveTargetNum;
  if (Bubble::GuanziIndex(counter->key) < 6) {
    DataManager& dm = DataManager::Instance();
    // The stored total stops at the largest value instead of wrapping round.
    dm.SaveDBKey("DB_NowPsscandy", SaturatingAdd(dm.GetDBKey("DB_NowPsscandy", 0), 1));
  }
  // Read before the icon is destroyed, because its type picks the sound.
  CandyIco* ico = icon->GetComponent<CandyIco>();
  if (SoundController* sound = SoundController::Sound.get())
    sound->play(ico && ico->icoType == "CO1" ? "ui_box2" : "fly_in", 200);
  if (ico) ico->inFlight = false;
  engine::Destroy(icon);
  --flyCount;
  PassLevel* rules = PassLevel::action.get();
  if (!rules) return;
  // A single counter above zero ends the check. Destroyed counters are passed over, so they cannot
  // block the win.
  for (const Ref<Bubble>& b : rules->AllTargetBubbles)
    if (b && b->value > 0) return;
  engine::Log::Info("Win~~~2");
  StartRoutine(rules->Win());
}
