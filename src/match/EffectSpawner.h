#pragma once
// The visual effects of a level scene (live instance in `spawn`): removal particles, jelly,
// door and colour-bomb particles, the colour-bomb aura, the cake and pie goal effects and the
// score pop-ups. Board effects are made from their templates under ParticleParent at the local
// position of their cell (column x CandySzie, row x CandySzie, 0) and destroyed after a fixed
// time; a missing template shows nothing.
//
// Stand-in until the pop-up digits exist: the score pop-up only credits its score (no
// digits); the particles keep their templates' own textures and layers (no colour textures,
// no pie layers, no door texture).

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Template;
class Transform;
}  // namespace engine

class CandyObj;

class EffectSpawner : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "EffectSpawner"; }
  void Awake() override { spawn = this; }
  // Template properties: "ParticleParent" (object) and the templates below by their names.
  void Deserialize(const engine::Props& p);

  // Called once when the level scene starts; nothing to set up.
  void EffectInit() {}
  // Shows a score pop-up at a cell and credits iScore (above 0) to the level score twice: at
  // once and again 0.25 s later (nothing more once this object has gone).
  void CreateScoreBubble(int row, int col, int iScore, int iCandyType);
  // The creation effect of a new special on its piece (stand-in: the piece's own creation
  // pulse, CandyObjAnim::Compose; the compose clip and its circle come later).
  void PlayCompose(CandyObj* obj, int row, int col);
  // The removal particle of a piece kind, 1 s: CandyParticle 1 to 7, CakeParticle 8 to 11,
  // ChoParticle 12 to 18, PieParticle 19 to 22, par_resist 54, HuaSuoParticle 58 to 67, none
  // for any other kind. removetime is not used.
  void PlayRemoveEffect(int row, int col, int candyType, float removetime);
  // JellyFXObj at a cell, 1.5 s.
  void PlayJellyFX(int row, int col);
  // Shows the colour-bomb visual Skill_cc with its "static" clip looping and puts a ColorRound
  // under `render` at (0, 0, 0); both live as long as the piece.
  void PlayCCRound(engine::GameObject* render, int row, int col, engine::GameObject* Skill_cc);
  // One colour-bomb particle for dur seconds: "ColorStart", "ColorDown", "ColorTop",
  // "ColorEnd", "ColorTarget", any other name CandyCCParticle. A type other than 0 puts it at
  // the centre of the 2 x 2 block whose top-left cell is (row, col): half a cell right and down.
  void PlayParticularParticle(std::string_view name, int row, int col, float dur, int type);
  // TopDoorParticle, 1 s: 0.3 above the cell at a door exit (type 2), 0.3 below it otherwise.
  void PlayDoorEffect(int row, int col, int type);
  // par_block_cake at a cell, 1.2 s (obj is not used).
  void CakeAnimation(engine::GameObject* obj, int row, int col);
  // par_block_pie at a cell, 1.5 s (obj and iType are not used yet).
  void PieAnimation(engine::GameObject* obj, int row, int col, int iType);

  // The template a removal particle of a piece kind comes from (null: none).
  TemplatePtr RemoveEffectTemplate(int candyType) const;
  // The template of a colour-bomb particle name.
  TemplatePtr ParticularParticleTemplate(std::string_view name) const;

  static inline engine::Ref<EffectSpawner> spawn;

  engine::Ref<engine::Transform> ParticleParent;
  TemplatePtr CandyParticle, CakeParticle, ChoParticle, PieParticle, par_resist, HuaSuoParticle;
  TemplatePtr JellyFXObj, TopDoorParticle, ColorRound;
  TemplatePtr ColorStartParticle, ColorDownParticle, ColorTopParticle, ColorEndParticle,
      ColorTarget, CandyCCParticle;
  TemplatePtr par_block_cake, par_block_pie;

 private:
  // Makes `t` under ParticleParent (this object when there is none) at `local` and destroys it
  // after `lifetime` seconds; null when there is no template.
  engine::GameObject* Spawn(const TemplatePtr& t, engine::Vector3 local, float lifetime);
  // The pop-up's second credit, 0.25 s after the first.
  engine::Routine ScoreBubbleLater(int row, int col, int iScore, int iCandyType);
  static engine::Vector3 Cell(int row, int col);
};
