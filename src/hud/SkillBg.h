#pragma once
// The top overlay of booster mode (live instance in `action`, set on its first frame): the dark
// band over the top of the HUD, the armed booster's icon popping in and its explanation text
// ("SKILLREMARK1" to "SKILLREMARK5"). The panda free swap opens it too, without an icon, with
// the panda's own line ("PANDASKILLREMARK", on the BgFrozen label).
//
// Template properties: "maskBg" (the dark image), "overlay" (the object shown while open),
// "game_icon_spoon", "game_icon_dropper", "game_icon_brush", "game_icon_xipai",
// "game_icon_cream" (objects), "game_remark" (the object that holds the text), "SKILLREMARK"
// (its label), "pandaRemark" (the panda line's object).

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class Props;
class Text;
}  // namespace engine

class SkillBg : public engine::Component {
 public:
  const char* typeName() const override { return "SkillBg"; }
  void Deserialize(const engine::Props& p);
  // Publishes `action` and closes itself (no animation).
  void Start() override;
  void OnDestroy() override;

  // The overlay and its mask shown, the mask fading in; isPanda shows the panda's line.
  void OpenSkill(bool isPanda);
  // The icon of a booster kind (1 to 5) popping in, then the text "SKILLREMARK<kind>" (0 for
  // any other kind). Nothing without the persistent animation holder.
  void ShowSkillIcon(Put_SkillType kind);
  // The icons, the text, the panda line and the overlay hidden.
  void CloseSkill(bool bAnimation, bool isPanda);
  // The language key of a kind's explanation.
  static std::string RemarkKey(Put_SkillType kind);

  static inline engine::Ref<SkillBg> action;

  engine::Ref<engine::Image> maskBg;
  engine::Ref<engine::GameObject> overlay;
  std::array<engine::Ref<engine::GameObject>, 5> icons;  // spoon, dropper, brush, xipai, cream
  engine::Ref<engine::GameObject> game_remark;
  engine::Ref<engine::Text> SKILLREMARK;
  engine::Ref<engine::GameObject> pandaRemark;
  engine::Ref<engine::Text> PANDASKILLREMARK;
};

// The panda layer's label: on its first frame it shows the text of "PANDASKILLREMARK".
class BgFrozen : public engine::Component {
 public:
  const char* typeName() const override { return "BgFrozen"; }
  void Start() override;
};
