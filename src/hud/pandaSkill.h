#pragma once
// The panda meter on the HUD's panda icon (live instance in `action`, set on its first frame):
// filled by score, it arms one free swap when full.
//
// The meter routine runs every 0.1 s while the meter is not full (never on level 5): the shown
// score follows the fed one by steps of 58, and the fill is the shown score over iMarkScore
// (at least the level's iPandaScore; 50000 when the level gives 0 or less). Nothing of the game
// feeds iScore but the tutorial's panda step, which fills the meter at once.
//
// Stand-in: the HUD template has no panda icon yet (its collider "pandaSkilliCon", the meter
// image and the effects are scene data still to come); the meter, the arming and the free swap
// work on whatever icon the scene gives.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Template;
}  // namespace engine

class pandaSkill : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  static constexpr int kDefaultMarkScore = 50000;
  static constexpr int kScoreStep = 58;

  const char* typeName() const override { return "pandaSkill"; }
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
