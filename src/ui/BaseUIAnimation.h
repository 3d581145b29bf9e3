#pragma once
// The persistent host of the animations many screens share (rule A, live instance in `action`):
//
// - ClickButton: the click feedback of hand-written buttons, with the global click lock
//   (DataManager bClick false for 0.5 s); CreateButton / ButtonPingpong: a pop-in and the endless
//   breathing of a button or icon.
// - StartAnimation / ReleaseAnimation: the slide-in and slide-out of a pop-up's child "Panel"
//   (with the camera blur radius 0.5 while a pop-up shows, 0 otherwise); the slide-out ends in
//   End, the after-close router, which releases the pop-up and opens the pop-up that follows
//   (PlayUI after the free gifts unless DataManager bFreeDrops; VipReward2UI while
//   DataManager OpenVipTemp).
// - LevelOpenBtn / LevelHideBtn: the map's fold-out side menu.
// - ShowProp: the reward display, one to six item icons with their counts over a dimmed
//   background, popping in one after another and fading out together.
// - GoldAnimation / LiveAnimation: a pickup flying to its counter on the map.
//
// - GatherAnimation / FlyAnimationNew / EndFlyNew: the flight of a goal icon (CandyIco) to its
//   counter (Bubble), counted in flyCount from its pop to its landing:
//     pop      scale (0.5, 0.5, 1), then to (1.1, 1.1, 1) in 0.1 s (InBack); then the level
//              rules move it under the counter's parent and it takes off
//              (PassLevel::FlyNew, CandyIco::ClearRemoveDotweenNew)
//     flight   along its path (Catmull-Rom, resolution 10, InSine, local positions) in
//              FlightDuration(length) seconds
//     landing  the count goes down by one; at exactly 0 LevelManager RemoveTargetNum is first
//              set to AllTargetNum; RemoveTargetNum + 1; "DB_NowPsscandy" + 1 for the goals "A"
//              to "F"; "ui_box2" (icon "CO1") or "fly_in", at most one each 200 ms; the icon
//              goes and flyCount - 1; when every counter of the level is at 0 or below, the log
//              line "Win~~~2" and the level rules' Win as a timed routine here (each such
//              landing starts it; Win runs its body once)
//   An icon destroyed before it lands (its scene ended) stops counting then; one that has no
//   level rules or no counter left to fly to goes at once.
//
// Every step is a timed routine on this component or a tween completion, so the animations
// survive scene changes. The board's shuffle flights, top-layer pieces and booster overlays are
// added here by their subsystems.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Transform;
}  // namespace engine
class Bubble;

class BaseUIAnimation : public engine::Component {
 public:
  // The templates of the reward display, loaded from these paths when the scene did not set
  // them: the dimmed background (its root carries a canvas group), one item icon (an image with
  // a child "num" that carries a text) and the light burst behind an icon.
  static constexpr const char* kBgmaskPath = "Prefabs/UI/Reward/Bgmask";
  static constexpr const char* kAwardImgPath = "Prefabs/UI/Reward/AwardImg";
  static constexpr const char* kLightPath = "Prefabs/UI/Reward/Light";
  static constexpr const char* kIconPrefix = "Img/ShowIcon/boosters_icon_";

  const char* typeName() const override { return "BaseUIAnimation"; }
  void Awake() override;
  // Resets the flight counter.
  void Start() override;

  // ---- buttons ------------------------------------------------------------------------------
  // Locks taps (DataManager bClick) for 0.5 s, plays "button" and squashes obj: six scale
  // tweens started together, the last (back to 1 in 0.334 s, OutBounce) winning at the end.
  void ClickButton(engine::GameObject* obj);
  // obj pops in from scale 0 to its scale in 0.5 s (OutBack); with bloop it then breathes.
  void CreateButton(engine::GameObject* obj, bool bloop);
  // Endless breathing: (1.04, 0.95) in 1 s, then (0.95, 1.04) in 1.2 s, again and again.
  void ButtonPingpong(engine::GameObject* obj);
  // Waits 0.5 s, then lifts the click lock.
  engine::Routine SetClickState();

  // ---- pop-up slides ------------------------------------------------------------------------
  // "Panel" starts 1500 above its place; 0.01 s later it drops to -50 in 0.2 s (OutSine) and
  // settles at 0 in 0.1 s (InSine), 0.31 s after the call.
  void StartAnimation(engine::GameObject* obj);
  // "Panel" rises to 50 in 0.1 s (OutSine), then drops to -1500 in 0.2 s (InSine); then
  // End(enumUIType). A pop-up without "Panel" is released at once (logged).
  void ReleaseAnimation(engine::GameObject* obj, EnumUIType enumUIType);
  // The after-close router: releases the pop-up, then opens the one that follows.
  void End(EnumUIType enumUIType);

  // ---- map side menu ------------------------------------------------------------------------
  void LevelOpenBtn(engine::GameObject* ExtendObj, engine::GameObject* = nullptr,
                    engine::GameObject* = nullptr, engine::GameObject* = nullptr,
                    engine::GameObject* = nullptr, engine::GameObject* = nullptr);
  void LevelHideBtn(engine::GameObject* ExtendObj, engine::GameObject* = nullptr,
                    engine::GameObject* = nullptr, engine::GameObject* = nullptr,
                    engine::GameObject* = nullptr, engine::GameObject* = nullptr);
  void EndHideBtn();

  // ---- reward display -----------------------------------------------------------------------
  // Shows the items of Ltype with the counts at the same places of Lnum under obj (null: the
  // scene object "Canvas"). One to six items; any other number, or fewer counts than items,
  // shows nothing (the second is logged).
  void ShowProp(const std::vector<int>& Ltype, const std::vector<int>& Lnum,
                engine::GameObject* obj = nullptr);
  // Shows one item of the display being shown (bAddMask: starts a new display with its own
  // background). Started on this component.
  engine::Routine IECreatAward(engine::GameObject* obj, int type, int num, engine::Vector3 pos,
                               float fTime, bool bAddMask);
  // Fades the background of the display being shown out after propNum x 0.5 + 0.5 s (in
  // 0.5 s) and destroys it propNum x 0.5 + 1.5 s from now. obj and Ftime are not used.
  void HideBuy(engine::GameObject* obj, float Ftime, float propNum);

  // The layout of a display of n items (1 to 6): positions and delays of the items.
  struct AwardSlot {
    engine::Vector3 pos;
    float fTime;
  };
  static std::vector<AwardSlot> AwardLayout(int n);
  // "+1" for -24 and -2, "" (label hidden) for 0, else "+" followed by num.
  static std::string CountLabel(int num);

  // ---- pickups ------------------------------------------------------------------------------
  // obj pops in after a random delay d of 0 to 0.5 s (0.5 s), flies to local position pos in
  // 0.5 s after d + 1 s and is destroyed; a coin then counts the map's gold up in steps of
  // iPercentage.
  void GoldAnimation(engine::GameObject* obj, engine::Vector3 pos, int iPercentage);
  void LiveAnimation(engine::GameObject* obj, engine::Vector3 pos, int iPercentage);

  // ---- goal flights -------------------------------------------------------------------------
  // The pop of a goal icon made at a removed piece's place; then the hand-over to the level
  // rules (PassLevel::FlyNew with the same arguments). pos, row and col are handed on.
  void GatherAnimation(engine::GameObject* icon, engine::Vector3 pos, int row, int col,
                       const std::string& key, Bubble* counter);
  // The flight along `path` (local positions, the first being where the icon is) of a flight of
  // `length` units; then EndFlyNew.
  void FlyAnimationNew(engine::GameObject* icon, std::vector<engine::Vector3> path, float length,
                       Bubble* counter);
  // The landing (see above).
  void EndFlyNew(engine::GameObject* icon, Bubble* counter);
  // Seconds of a flight of `length` units: max(length, 4.3) / 5.2, or 1.0192308 above 6.3.
  static float FlightDuration(float length);

  // ---- tops leaving the board (src/obstacles/TopObjHits.cpp) ---------------------------------
  // The top's child "render" shrinks to (0, 0, 1) in 0.2 s (OutBack); then EndTop takes the top
  // off the grid at [x, y] (row, column) and destroys obj, or EndTop2 only destroys obj.
  void DestroyTopAnimation(engine::GameObject* obj, int x, int y);
  void DestroyTopAnimation2(engine::GameObject* obj, int x, int y);
  static void EndTop(engine::GameObject* obj, int x, int y);
  static void EndTop2(engine::GameObject* obj, int x, int y);
  // The shrink itself, also used where no animation host is in the scene.
  static void ShrinkTop(engine::GameObject* obj, int x, int y, bool clearSlot);

  // ---- booster-mode overlays (BaseUIAnimationSkill.cpp) -------------------------------------
  // One routine, each part only for what is given: the icon plays "item_use" and scales from 0
  // to its set scale in 0.7 s (OutBounce); the button scales from 0 in 0.5 s (OutBack) after
  // 0.4 s; the mask fades from alpha 0 to its set alpha in 0.5 s.
  void OpenSkillOverlay(engine::GameObject* icon, engine::GameObject* button, engine::Image* mask);
  // The booster mode's top overlay, the board mask and the HUD's bottom mask.
  void OpenSkillblackBackgroundTop(engine::Image* mask) {
    OpenSkillOverlay(nullptr, nullptr, mask);
  }
  void OpenSkillblackBackgroundCenter(engine::Image* mask) {
    OpenSkillOverlay(nullptr, nullptr, mask);
  }
  void OpenSkillblackBackgroundDown(engine::Image* mask) {
    OpenSkillOverlay(nullptr, nullptr, mask);
  }
  void OpenSkillIcon(engine::GameObject* icon, engine::GameObject* button) {
    OpenSkillOverlay(icon, button, nullptr);
  }
  // Closing has no animation.
  void CloseSkillblackBackgroundbgTop(engine::Image*) {}
  void CloseSkillblackBackgroundCenter(engine::Image*) {}
  void CloseSkillblackBackgroundDown(engine::Image*) {}
  void CloseSkillIcon(engine::GameObject*, engine::GameObject*) {}

  // ---- fields -------------------------------------------------------------------------------
  static inline engine::Ref<BaseUIAnimation> action;
  std::shared_ptr<const engine::Template> Bgmask, AwardImgObj, lightObj_;
  std::shared_ptr<const engine::Template> BoxRewardObj;  // nothing uses it
  // Goal icons between their pop and their landing (the lose flow and the booster check wait
  // for 0); 0 when the component first runs.
  int flyCount = 0;
  // Items and background of the display shown last.
  int propNum = 0;
  engine::Ref<engine::GameObject> bgmaskObj;
  static inline int iparUI_winStar = 1;
  static inline int WinStarX = -564;

 private:
  // One reward display: its background and number of items. Each display keeps its own, so
  // two displays shown at once fade and go each with its own background.
  struct RewardDisplay {
    engine::Ref<engine::GameObject> mask;
    int propNum = 0;
  };
  engine::Routine CreateAward(std::shared_ptr<RewardDisplay> display,
                              engine::Ref<engine::GameObject> obj, int type, int num,
                              engine::Vector3 pos, float fTime, bool bAddMask);
  void HideDisplay(const std::shared_ptr<RewardDisplay>& display);
  // Loads the display's templates that the scene did not set; false (logged) when one is
  // missing.
  bool EnsureRewardTemplates();
  engine::Routine SlideIn(engine::Ref<engine::Transform> panel);
  void Pickup(engine::GameObject* obj, engine::Vector3 pos, int iPercentage, bool gold);

  std::shared_ptr<RewardDisplay> current_;
  // The alpha each booster-mode mask was set to (OpenSkillOverlay).
  std::unordered_map<const engine::Image*, float> maskAlpha_;
};
