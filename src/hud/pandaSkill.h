#pragma once
// The panda meter on the HUD's panda icon (live instance in `action`, set on its first frame):
// filled by score, it arms one free swap when full.
//
// Stand-in, completed by the panda issue (the meter routine, the ready and armed effects, the
// icon's press feedback): the meter is only emptied.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class pandaSkill : public engine::Component {
 public:
  const char* typeName() const override { return "pandaSkill"; }
  void Start() override { action = this; }

  // Empties the meter after a free swap: not ready, no score fed or shown, the ready effect
  // removed (and allowed again), the meter image empty.
  void ResetScore();

  static inline engine::Ref<pandaSkill> action;

  int iMarkScore = 50000;
  int iScore = 0;
  int iNowScore = 0;
  bool skillReady = false;
  bool isShow = true;
  engine::Ref<engine::Image> Scoreprogress;
  engine::Ref<engine::GameObject> pandai_fxObj;
};
