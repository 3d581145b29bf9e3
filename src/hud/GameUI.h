#pragma once
// The in-level overlay of the praise words (live instance in `action`, none outside a level
// scene). Its animator gets "show" when the win overlay opens.
//
// It also holds the dark booster mask behind the board while a booster is aimed (the pieces
// stay bright above it), fills the win label, and opens and closes the panda free swap's
// layers.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Props;
class Sprite;
class Template;
class Text;
}  // namespace engine

class GameUI : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  // Which particle a praise word plays.
  enum class PraiseParticle { None, Great, Amazing, Wonderful };
  // How a praise key shows: its picture (entry of ListImgText), the animator trigger, the
  // particle and its life in seconds (0: it stays).
  struct PraiseStyle {
    int sprite;
    const char* trigger;
    PraiseParticle particle;
    float lifetime;
  };

  const char* typeName() const override { return "GameUI"; }
  void Awake() override;
  // The first frame: the booster mask hidden, the win label's text ("WINPANEL_youwin").
  void Start() override;
  void OnDestroy() override;
  // Template properties: "TextEffectObj" (object with an image), "ListImgText" (sprites),
  // "FX_par_great", "FX_par_amazing", "FX_par_wonderful" (templates), "mAnim" (object with
  // the praise animator; else the node "Panel/Text_anim" is used), "SkillMaskBg" (the booster
  // mask's image), "youwin" (the win label).
  void Deserialize(const engine::Props& p);

  // The style of a praise key; nothing for any other key (the pictures 2 and 4, "nice" and
  // "amazing", are in the list but no praise shows them):
  //   "good" 0 show1, no particle        "perfect"   3 show2, amazing 2 s
  //   "great" 1 show1, great 2 s         "wonderful" 5 show2, wonderful 3 s
  static std::optional<PraiseStyle> PraiseStyleOf(std::string_view key);

  // Shows the praise word of a praise key: its picture (at its native size), the animator
  // trigger, and the particle under the word (great and wonderful under the animated node,
  // perfect under the picture), destroyed after its life. Any other key does
  // nothing.
  void ShowEffectText(std::string_view skey);
  // The booster mask shown and fading in (booster mode opens) / hidden (it closes).
  void OpenSkill();
  void CloseSkill(bool bAnimation);
  // Opens the panda free swap's layers: the top overlay, the bottom bar's copy and the icon's
  // armed animation; nothing while the tutorial's panda flag is set.
  void OpenBgFrozen();
  // Closes them; isGuide (the end of a free swap) first sets the tutorial's panda flag.
  void CloseBgFrozen(bool isGuide);

  static inline engine::Ref<GameUI> action;

  engine::Ref<engine::GameObject> TextEffectObj;
  std::vector<std::shared_ptr<engine::Sprite>> ListImgText;
  TemplatePtr FX_par_great, FX_par_amazing, FX_par_wonderful;
  engine::Ref<engine::Animator> mAnim;
  engine::Ref<engine::Image> SkillMaskBg;
  engine::Ref<engine::Text> youwin;

 private:
  engine::GameObject* AnimNode() const;
};
