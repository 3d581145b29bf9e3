#pragma once
// The panda meter on the HUD's panda icon (live instance in `action`, set on its first frame):
// filled by score, it arms one free swap when full.
//
// The meter routine runs every 0.1 s while the meter is not full (never on level 5): the shown
// score follows the fed one by steps of 58, and the fill is the shown score over iMarkScore
// (at least the level's iPandaScore; 50000 when the level gives 0 or less). Nothing of the game
// feeds iScore but the tutorial's panda step, which fills the meter at once.
//
// The icon is the object "pandaSkilliCon" on the panda beside the board
// ("Prefabs/Level/Panda"): its collider takes the tap that arms the free swap, its medallion
// (a world-space canvas) shows the meter as a ring that fills clockwise, the ready glow and the
// tapping finger of the armed swap.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
}

namespace engine {
class GameObject;
class Image;
class Props;
class SpriteRenderer;
class Template;
}  // namespace engine

class pandaSkill : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  static constexpr int kDefaultMarkScore = 50000;
  static constexpr int kScoreStep = 58;

  const char* typeName() const override { return "pandaSkill"; }
  // Template properties: "Scoreprogress" (object with the meter image), "pandai_fx_pt",
  // "PandaPat" (objects), "pandai_fx", "pandaiicon_fx_anim" (templates).
  void Deserialize(const engine::Props& p);
  // Publishes `action`, empties the scores and starts the meter routine (not on level 5).
  void Start() override;
  // Keeps iMarkScore at least at the level's iPandaScore.
  void Update() override;
  void OnDestroy() override;

  // Empties the meter after a free swap: not ready, no score fed or shown, the ready effect
  // removed (and allowed again), the meter routine started again.
  void ResetScore();
  // The meter's timed routine (see above).
  engine::Routine PandaMeter();
  // One step of the routine; false once the meter is full.
  bool MeterStep();
  // The tutorial's panda step: the meter full and ready at once, the ready effect shown.
  void MakeReady();
  // The ready effect under pandai_fx_pt, once until the next reset.
  void ShowPanda();
  void HidePanda();
  void UpdateFillAmout(float fraction);
  // The armed animation on the icon (true) or away (false).
  void ClickPanda(bool on);
  // Raise the icon's effects above the tutorial layer / put them back; nothing without the
  // ready effect.
  void Thehighest();
  void Restore();
  // The score that fills the meter for a level's iPandaScore.
  static int MarkScoreFor(int iPandaScore);

  static inline engine::Ref<pandaSkill> action;

  int iMarkScore = kDefaultMarkScore;
  int iScore = 0;
  int iNowScore = 0;
  bool skillReady = false;
  bool isShow = true;
  engine::Ref<engine::Image> Scoreprogress;
  engine::Ref<engine::GameObject> pandai_fx_pt;
  TemplatePtr pandai_fx;
  engine::Ref<engine::GameObject> pandai_fxObj;
  engine::Ref<engine::GameObject> PandaPat;
  TemplatePtr pandaiicon_fx_anim;
  engine::Ref<engine::GameObject> _pandaiicon_fx_anim;

 private:
  engine::RoutineId meter_{};
  bool meterRunning_ = false;
};

// The icon's press feedback, on the icon's picture: while a press that began on the icon is
// held, DEFAULT tints the picture grey and NORMAL shows clickedSprite; the release puts it back.
class pandaSkillCon : public engine::Component {
 public:
  enum class BTN_TYPE { DEFAULT = 0, NORMAL = 1 };
  const char* typeName() const override { return "pandaSkillCon"; }
  // Template properties: "btnType" (0 or 1), "clickedSprite" (sprite); the image is the
  // object's own.
  void Deserialize(const engine::Props& p);
  void Start() override;
  void Update() override;
  void OnPointerDown();
  void OnPointerUp();
  bool pressed() const { return pressed_; }

  BTN_TYPE btnType = BTN_TYPE::DEFAULT;
  std::shared_ptr<engine::Sprite> defauleSprite, clickedSprite;
  engine::Ref<engine::Image> render;

 private:
  bool pressed_ = false;
};

// Turns its object by 5 degrees about z every physics step (the glow behind a lifted booster
// button, the panda's ready glow).
class fx_prop_rotation : public engine::Component {
 public:
  const char* typeName() const override { return "fx_prop_rotation"; }
  void FixedUpdate() override;
};
