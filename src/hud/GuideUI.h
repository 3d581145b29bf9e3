#pragma once
// The tutorial overlay (template "Prefabs/UI/GuideUI"), made by Guide when a tutorial starts
// and destroyed when it ends; the live overlay stands in `action`. A camera-mode canvas through
// the level camera whose order lies between the board and HUD elements (at most 103) and the
// elements a step raises (1000 to 1103): a dark mask, the text bubble (two looks: with and
// without a Next button), the Next button, the Skip button and, for a guided swap, a hand that
// moves from one guided cell to the other (1.5 s, OutSine) over and over.
//
// Template properties: "bgMask", "GuideObj" (the bubble, an Image), "GuideText" (a Text),
// "lguide_img" (two sprites), "BtnObj" (the Next button), "clicktext" (its label), "BtnObjF",
// "skipBtnObj", "skipBtnPos", "guide_icon_hand" (template).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Sprite;
class Template;
class Text;
class Tween;
}  // namespace engine

class GuideUI : public engine::Component {
 public:
  const char* typeName() const override { return "GuideUI"; }
  void Deserialize(const engine::Props& p);
  // `action` = this; the buttons call ClickNext and SkipGuid.
  void Awake() override;
  // The canvas through the level camera; Next and Skip pop in and breathe.
  void Start() override;
  void OnDestroy() override;

  // Next button, BtnObjF, the hand, the bubble and the mask hidden.
  void Inithide();
  void ShowBgMask();
  void HideBgMask();
  // The bubble with the language text of `str`; its look is entry 0 of lguide_img with a Next
  // button (bBtn), entry 1 without. OneEnter has no effect.
  void ShowGuideObjText(const std::string& str, bool OneEnter, bool bBtn);
  void SetGuideTextLocalPost(float x, float y, float z);
  // The Skip button to its spare place (skipBtnPos) / to the Next button's place.
  void BackPos();
  void changePos();
  // The Next button on, BtnObjF off; the arguments have no effect.
  void ShowGuideBtnText(const std::string& str, bool OneEnter);
  // The hand of a guided swap between the two cells marked 2 (none unless exactly two).
  void moveCandyLoop();
  // The Next button: press feedback, then Guide::NextGuide after DataManager btnAnimationTime;
  // nothing while DataManager bClick is false.
  void ClickNext();
  // The Skip button: press feedback, the analytics hook, then (after btnAnimationTime) the step
  // taken down, everything hidden and the tutorial closed; nothing while bClick is false.
  void SkipGuid();

  static inline engine::Ref<GuideUI> action;

  engine::Ref<engine::GameObject> bgMask;
  engine::Ref<engine::GameObject> GuideObj;
  engine::Ref<engine::Text> GuideText;
  std::vector<std::shared_ptr<engine::Sprite>> lguide_img;
  engine::Ref<engine::GameObject> BtnObj;
  engine::Ref<engine::Text> clicktext;
  engine::Ref<engine::GameObject> BtnObjF;
  engine::Ref<engine::GameObject> skipBtnObj;
  engine::Ref<engine::GameObject> skipBtnPos;
  std::shared_ptr<const engine::Template> guide_icon_hand;
  engine::Ref<engine::GameObject> _guide_icon_hand;

  // The hand's loop: start and end in the board's coordinates (tests read them).
  engine::Vector3 handFrom{}, handTo{};

 private:
  engine::Routine AfterPress(bool skip);
  std::weak_ptr<engine::Tween> handTween_;
};
