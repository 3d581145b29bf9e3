#pragma once
// The visual effects of a level scene (live instance in `spawn`): removal particles chosen by
// piece kind, the jelly, colour-change, door and barrier particles, the colour-bomb aura and
// the particles of the colour-bomb sequences, the creation and blast animations of specials,
// the cake and pie goal effects, the blink of the idle hint and the score pop-ups. It decides
// nothing about the game: its callers say what to show, where and for how long.
//
// Board effects are made from their templates under ParticleParent at the local position of
// their cell (column x CandySzie, row x CandySzie, 0); score pop-ups under ParentBubble (the
// ParticleParent when the scene names none). A timed effect is destroyed a fixed time after it
// is made; a clip effect plays one named clip of its skeleton once and goes when the clip
// ends. A missing template shows nothing; nothing is pooled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class GameObject;
class Props;
class Sprite;
class Template;
class Transform;
}  // namespace engine

class CandyObj;

class EffectSpawner : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  // One digit of a score pop-up: the digit and its offset along x from the template digit.
  struct ScoreDigit {
    int digit = 0;
    float dx = 0;
    bool operator==(const ScoreDigit&) const = default;
  };

  const char* typeName() const override { return "EffectSpawner"; }
  void Awake() override { spawn = this; }
  // Template properties: "ParticleParent", "ParentBubble" (objects), every template field
  // below by its name, and the texture lists "ParticleTexture", "PieParticleTexture",
  // "DoorParticleTexture" (sprite lists). A template the scene does not name is taken from
  // "Prefabs/Effects/<name>", a list from "Lists/<name>", when they exist.
  void Deserialize(const engine::Props& p);

  // Called once when the level scene starts; nothing to set up.
  void EffectInit() {}

  // ---- score pop-ups ---------------------------------------------------------------------------
  // Credits iScore (above 0) to the level score at once and again 0.25 s later, when the
  // pop-up appears at the cell in the digits of colour iCandyType (1 to 6; any other value
  // shows colour 1). The pop-up lives 2 s. Once this object has gone nothing more happens.
  void CreateScoreBubble(int row, int col, int iScore, int iCandyType);
  // The digits of a pop-up from left to right: 1 to 99 two digits at -0.17 and +0.17, 100 to
  // 999 three at -0.34, 0, +0.34, 1000 to 9999 four at -0.51, -0.17, +0.17, +0.51; none for
  // anything else.
  static std::vector<ScoreDigit> ScoreDigits(int iScore);
  // "Img/score/score_" colour "_" digit.
  static std::string ScoreDigitPath(int colour, int digit);

  // ---- removal and obstacle particles ----------------------------------------------------------
  // The removal particle of a piece kind, 1 s: CandyParticle 1 to 7 (1 to 6 drawn with
  // ParticleTexture of the colour on its child "pic_candy"), CakeParticle 8 to 11, ChoParticle
  // 12 to 18, PieParticle 19 to 22 (its child "pie_1" drawn with PieParticleTexture 0, 1, 2,
  // 2), par_resist 54, HuaSuoParticle 58 to 67, none for any other kind. removetime is not
  // used.
  void PlayRemoveEffect(int row, int col, int candyType, float removetime);
  // JellyFXObj at a cell, 1.5 s.
  void PlayJellyFX(int row, int col);
  // BianseFx at a cell and 10 nearer the eye, 2 s.
  void PlaybianseFX(int row, int col);
  // TopDoorParticle, 1 s: 0.3 above the cell at a door exit (type 2, its child "particle"
  // drawn with DoorParticleTexture 1), 0.3 below it otherwise (texture 0).
  void PlayDoorEffect(int row, int col, int type);
  // BarrierIceParticle for barrier types up to 4, BarrierCookieParticle for 5 to 8, 1 s.
  void PlayBarrierRemoveEffect(int row, int col, int BarrierType);
  // par_block_cake at a cell, 1.2 s (obj is not used).
  void CakeAnimation(engine::GameObject* obj, int row, int col);
  // par_block_pie at a cell, 1.5 s, showing "pie_1" (iType 1), "pie_2" (iType 2) or "pie_3"
  // and "jam" (any other) (obj is not used).
  void PieAnimation(engine::GameObject* obj, int row, int col, int iType);

  // ---- colour bombs ----------------------------------------------------------------------------
  // Shows the colour-bomb visual Skill_cc with its "static" clip looping and puts a ColorRound
  // under `render` at (0, 0, 0); both live as long as the piece.
  void PlayCCRound(engine::GameObject* render, int row, int col, engine::GameObject* Skill_cc);
  // One colour-bomb particle for dur seconds: "ColorStart", "ColorDown", "ColorTop",
  // "ColorEnd", "ColorTarget", "CC"; any other name shows nothing. A type other than 0 puts it
  // at the centre of the 2 x 2 block whose top-left cell is (row, col).
  void PlayParticularParticle(std::string_view name, int row, int col, float dur, int type);

  // ---- specials --------------------------------------------------------------------------------
  // A new special: the piece's creation pulse, the CandyCompose clip "add", then
  // PlayExplodeCircle with type 1.
  void PlayCompose(CandyObj* obj, int row, int col);
  // ExplodeCircle's clip "add" (type 1) or "add_big" (any other), and parCompose for 1.2 s.
  void PlayExplodeCircle(int row, int col, int type);
  // The blast clip `name` of CandyImpulse ("h", "v", "x", "aoe", "b_h", "b_v", "l_x",
  // "l_s"); "aoe" adds PlayExplodeCircle with type 2.
  void playImpulse(int row, int col, std::string_view name);

  // ---- idle hint -------------------------------------------------------------------------------
  // Three blinks of the piece and of its neighbour in `orientation` over 1.2 s, with their tip
  // markers; nothing for NONE.
  void CandyTip(CandyObj* candy, OrientationType orientation);

  // Gives every particle system of a new effect a seed of its own and starts it over, so
  // effects vary without drawing from the game's random source (the refill's).
  static void Reseed(engine::GameObject* fx);

  // The template a removal particle of a piece kind comes from (null: none).
  TemplatePtr RemoveEffectTemplate(int candyType) const;
  // The template of a colour-bomb particle name (null: none).
  TemplatePtr ParticularParticleTemplate(std::string_view name) const;

  static inline engine::Ref<EffectSpawner> spawn;

  engine::Ref<engine::Transform> ParticleParent;
  engine::Ref<engine::Transform> ParentBubble;
  TemplatePtr CandyParticle, CakeParticle, ChoParticle, PieParticle, par_resist, HuaSuoParticle;
  SpriteList ParticleTexture, PieParticleTexture;
  TemplatePtr JellyFXObj, BianseFx, TopDoorParticle;
  SpriteList DoorParticleTexture;
  TemplatePtr BarrierIceParticle, BarrierCookieParticle;
  TemplatePtr ColorRound;
  TemplatePtr ColorStartParticle, ColorDownParticle, ColorTopParticle, ColorEndParticle,
      ColorTarget, CandyCCParticle;
  TemplatePtr CandyCompose, ExplodeCircle, CandyImpulse, parCompose;
  TemplatePtr par_block_cake, par_block_pie;
  TemplatePtr Score_bubble;

 private:
  engine::Transform* EffectParent() const;
  // Makes `t` under ParticleParent at `local` and destroys it after `lifetime` seconds; null
  // when there is no template.
  engine::GameObject* Spawn(const TemplatePtr& t, engine::Vector3 local, float lifetime);
  // Makes `t` at a cell and plays its skeleton's `clip` once; the object goes when the clip
  // ends (at once when it has no such clip).
  engine::GameObject* SpawnClip(const TemplatePtr& t, int row, int col, std::string_view clip);
  // The pop-up itself, 0.25 s after the first credit; then the second credit.
  engine::Routine ScoreBubbleLater(int row, int col, int iScore, int iCandyType);
  engine::GameObject* ShowScoreBubble(int row, int col, int iScore, int colour);
  void Blink(CandyObj* piece);
  static engine::Vector3 Cell(int row, int col);
};
