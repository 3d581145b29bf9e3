#pragma once
// One piece on the board, plain candy or candy-layer obstacle: the root of the piece template,
// with a 2D collider (the target of touches) and the child `render` that carries the sprite and
// the animation component CandyObjAnim. It owns the piece's record, sets the piece up from the
// piece table "GameObj" with its special and obstacle visuals, keeps the piece grid
// (CandySpawner CandyObjArray) in step whenever it changes cells, and answers the line scans
// through its cell.
//
// The candy machine and the colour-changing candies live in src/obstacles/CandyMachine.cpp,
// the cannons in src/obstacles/Cannons.cpp, the colour wheel in src/obstacles/ColourWheel.cpp,
// the cake collection in src/obstacles/Cake.cpp.
// The colour-bomb ring and the L special's ball of a special set up from the level file are
// dressed here directly. ChangeToSkill and ChangeToSkill_daoju live in
// src/match/CandyObjSkill.cpp.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/Candy.h"
#include "board/CandySetup.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

class CandyObjAnim;

class CandyObj : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "CandyObj"; }
  void Deserialize(const engine::Props& p);
  // Remembers the piece as its template made it, for reuse from the spawner's pool.
  void Awake() override;

  // ---- reuse (CandyObjPool.cpp) ---------------------------------------------------------
  // Whether the piece may go back to the spawner's pool when it leaves the board: it holds
  // exactly the parts its template made (no machine, cannon, jelly, wheel or colour-bomb ring
  // and nothing parented to it since).
  bool CanBeReused() const;
  // Puts a retired piece (fresh identity, inactive) back as its template made it: the parts'
  // places, active flags and sprites, every field, and the references to its own parts, which
  // its old identity's references no longer reach. The spawner does it as the piece enters
  // its pool; InitCandyObj follows when the piece is taken out.
  void PrepareReuse();

  // ---- set-up ---------------------------------------------------------------------------
  // Sets the piece up on [row, col] as `key`, with the level cell's special id (-1 for none)
  // and part index ("0" except for the covered parts of a multi-cell piece).
  void InitCandyObj(int row, int col, std::string key, int iCreateSkillType, std::string _index);
  // While one of these lives, InitCandyObj reads each key's "GameObj" row once and remembers
  // what it read (a start board sets up dozens of pieces of a handful of keys). Only for a
  // stretch in which the tables cannot change; scopes nest.
  class KeyRowScope {
   public:
    KeyRowScope();
    ~KeyRowScope();
    KeyRowScope(const KeyRowScope&) = delete;
    KeyRowScope& operator=(const KeyRowScope&) = delete;
  };
  // Offset of the picture within the piece: (S/2, -S/2) for shape 4, (S/2, 0) for shape 2.
  engine::Vector3 GetImgPostion() const;

  // ---- markers --------------------------------------------------------------------------
  void ShowTips(float DesTime);
  void HideTips();
  void NowHideTips();
  void ShowCellTips();
  void HideCellTips();
  // Sorting order of `render`: `order` when bHigh, else 2.
  void ChangeCandySwitchHigh(bool bHigh, int order);
  // While a new piece falls into the board from above, nothing of it is drawn above the
  // board's top edge (the upper side of the top row's cells): it comes in from behind the
  // frame. Cleared when it lands.
  void SetEnterClip(bool on);
  // After 0.1 s, isFly false.
  void changeflystate();

  // ---- moves ----------------------------------------------------------------------------
  // Each move that changes cells empties the slot of the current cell, whatever it holds, and
  // stores the piece in the new one.
  void DropTo(int x, int y, int type, int type2);
  void DropTo2(int x, int y);
  void DropTo3(int x, int y);
  void DropTo5(engine::Vector2 moveto, const std::vector<engine::Vector2>& pos, int iCount);
  void DropEnd();
  void DropEndAnimChangeState(bool ismovestate);
  void MoveTo(engine::Vector3 NewPos);
  void MoveEnd();
  // End of the removal pop: unless already REMOVEEND, the root shrinks, and 0.1 s later the
  // piece's routines stop, its slot is emptied and it is despawned.
  void RemoveAnimEnd();
  // End of the square-merge slide: the piece is hidden and removed.
  void SkillCompoundMoveEnd();
  void SetBackAnimation(engine::GameObject* other);
  void SetBackAnimation2(int type);

  // ---- line scans (x of Pos the row, y the column) ---------------------------------------
  std::vector<CandyObj*> GetLeft(engine::Vector2 Pos, int type) const;
  std::vector<CandyObj*> GetRight(engine::Vector2 Pos, int type) const;
  std::vector<CandyObj*> GetTop(engine::Vector2 Pos, int type) const;
  std::vector<CandyObj*> GetBot(engine::Vector2 Pos, int type) const;
  std::vector<CandyObj*> GetRow(engine::Vector2 Pos, int type, CandyObj* bonus) const;
  std::vector<CandyObj*> GetCollumn(engine::Vector2 Pos, int type, CandyObj* bonus) const;

  // ---- specials and obstacles ------------------------------------------------------------
  // Fires the special the piece carries (src/match/CandyObjFire.cpp); true only when a colour
  // bomb's routine started, which keeps the piece on the board until it removes it.
  bool RemoveSkill();
  // The "GameObj" type of the first plain piece holding no special, rows from the bottom and
  // columns from the left; -1 when there is none.
  static int GetRandType();
  // Turns the piece, which stays in its cell, into the special skillType: floor tile, score
  // pop-up (500, 3000 with isOver), neighbour hits (isCheckNearbyRemove), the tops around, sound,
  // creation effect, look, goal credit (isAddtarget), then back to rest.
  void ChangeToSkill(SkillType skillType, bool isCheckNearbyRemove, bool isOver, bool isAddtarget);
  // The cream booster's variant: look, sound, effect, 500 pop-up and goal credit only; the
  // piece keeps its state and isFly stays set.
  void ChangeToSkill_daoju(SkillType skillType, bool isCheckNearbyRemove, bool isOver);
  // The candy machine: a removed colour ("A" .. "F") credits the machine goal "AF" .. "FF"
  // from this part; the "add" animation on the block's anchor, then back to "static".
  void AddCandyFM(const std::string& key);
  // "A" -> "AF" ... "F" -> "FF"; any other key has no machine goal ("").
  static std::string MachineKey(const std::string& key);
  // The anchor (part 0, holding Machine) of the machine block this part belongs to; null when
  // the part is no machine part or the block is broken.
  CandyObj* MachineAnchor();
  void PlayMachineStatic();
  // Sprite entry itype - 1 of CandySprite, CandyType itype.
  void ChangeCandyType(int itype);
  // The cannons: a hit adds a charge (ignored while ready), the settle animations, the volley
  // once the board rests, one shot at a cell and its landing with the projectile that flew.
  void AddCandyFSQ();
  void AddJNFSQ();
  engine::Routine playFSQAnim(std::string anim, float time);
  engine::Routine playJNFSQAnim(std::string anim, float time);
  engine::Routine startFSQShoot();
  engine::Routine startJNFSQShoot();
  void FSQShoot(Position pos);
  void JNFSQShoot(Position pos);
  engine::Routine jnfsqFire(Position pos, engine::Ref<CandyObj> target);
  void FSQShootEnd(engine::GameObject* obj, Position pos);
  void JNFSQShootEnd(engine::GameObject* obj, Position pos);
  // Shots per volley: 4 for the colour cannon, 1 to 3 for "JNFSQ1" .. "JNFSQ3".
  int CannonShots() const;
  // The colour wheel's hit on any of its parts (index: the quarter of a hit on the anchor),
  // and the routine of a full wheel that fires its wipe once the board rests.
  void qingPing(int index);
  engine::Routine QP();
  void PlayMachineAdd();
  // The once-per-move reactions of jelly (src/obstacles/JellyObj.cpp): the neighbours a
  // jelly piece can spread to (plain resting pieces on cells without a top), its level-1
  // jelly neighbours outside a box cover, the growth of a level-2 jelly into one of them, a
  // spread (type 1 from a level-1 jelly, 3 from a level-2 one), a jelly machine's new jelly,
  // turning this piece into jelly of a level (1 and 3: "GD", 2: "GD2"), the acting jelly's
  // animation and the recount of the "GD" goal. Neighbours are taken below, above, left, right.
  std::vector<CandyObj*> getJelly();
  std::vector<CandyObj*> getJellyCount();
  void UpJelly();
  void Jelly(int type);
  void JellyMachine();
  void changetojelly(int level);
  void playjelly(int _level);
  void refreshTarget();
  // The colour change of a colour-changing candy after a move (src/obstacles/CandyMachine.cpp).
  void ChangeColorCandy();
  // The cake collection of a piece after the firing of a removal pass.
  static void shouji(CandyObj* obj);

  // ---- removal ----------------------------------------------------------------------------
  // The hit: the candy-layer obstacles absorb it, the cover, cell and barrier of the cell take
  // it first, a piece with a next level is replaced at once, any other starts its staged
  // removal. A hit during a removal only drops the stagger.
  void Destroy();
  // Passes a removal to the cover, cell and barrier of the piece's cell; a cover that shields
  // the piece puts it back to rest.
  void checkNearbyRemove();
  // Lowers the rope walls of the cell and the facing walls of its four neighbours.
  void CheckRemoveTop();
  // Empties piece grid slot [x, y] and disables the collider.
  void RemoveFromList(int x, int y);
  // REMOVEEND, the record's removal flags cleared, `render` at scale 1, the object destroyed.
  void DespawnCandy();
  // The staged removal: the stagger (RemoveIndex x 0.05 s, at least one frame), the goal
  // credit, the neighbours' reactions, the rope walls, the special fired, the removal pop.
  engine::Routine _Destroy();

  // Busy for the input gate: State MOVE, MOVING, REMOVING, WAIT or WAITREMOVE, or a shake of
  // the animation component.
  bool IsBusy() const;

  // Part of a cascade still running: State REMOVE, REMOVING, REMOVEEND, MOVE, MOVING or WAIT,
  // or landing (`isShake`).
  bool InCascade() const;

  Candy candy;
  engine::Ref<engine::GameObject> render;
  engine::Ref<CandyObjAnim> candyObjAnim;
  engine::Ref<engine::GameObject> skill_ballObj;
  engine::Ref<engine::GameObject> CandyBombObj;
  TemplatePtr candGuns, par_candGuns;
  engine::Ref<engine::GameObject> candGunObj;
  TemplatePtr ejectorGuns, par_ejectorGuns;
  engine::Ref<engine::GameObject> ejectorGunObj;
  engine::Ref<engine::GameObject> candyJellyObj;
  TemplatePtr Jellymove;
  std::string removeBySkillKey;
  engine::Ref<engine::GameObject> Machine;
  engine::Ref<engine::GameObject> Wheel;
  TemplatePtr Skill_cc;
  engine::Ref<engine::GameObject> Tips;
  engine::Ref<engine::GameObject> CellTips;
  std::array<bool, 8> isQingping{};
  std::array<bool, 4> isQingpingList{};
  int shape = 1;
  int index = 0;
  bool isFly = false;
  bool issuoding = false;
  bool isUseQP = false;
  int fsqCount = 0;
  bool isFSQReady = false;
  bool isFSQShooting = false;
  std::string oldanim;
  int jnfsqCount = 0;
  bool isJNFSQReady = false;
  bool isJNFSQShooting = false;
  // Shots of this cannon still flying (isFSQShooting / isJNFSQShooting while above 0).
  int fsqShotsInFlight = 0;
  int jnfsqShotsInFlight = 0;

 private:
  void ChangeCell(int x, int y);
  // `picture`: the look's picture when the caller has it already.
  void ShowLook(const CandySetup::Look& look, int ballOrder,
                std::shared_ptr<engine::Sprite> picture = nullptr);
  void SetRenderSprite(const CandySetup::Look& look,
                       std::shared_ptr<engine::Sprite> picture = nullptr);
  void ShowBall(int colour, int order);
  void ShowColourBombRing();
  void ClearVisuals();
  engine::GameObject* MakeVisual(const TemplatePtr& prefab);
  void SetColliderEnabled(bool on);
  std::string TopKeyAt(int row, int col) const;
  std::vector<CandyObj*> Scan(engine::Vector2 Pos, int type, int direction) const;
  std::vector<CandyObj*> Line(engine::Vector2 Pos, int type, CandyObj* bonus,
                              bool horizontal) const;
  engine::Routine HideTipsAfter(float seconds);
  engine::Routine ClearFlyAfter(float seconds);
  // A removal that failed part-way: logged, and the piece leaves the board all the same.
  void FailRemoval(const char* what);
  // The jam barrier "PDB" laid under the piece's cell when it has none.
  void LayJam();
  engine::Routine Volley(bool colour);
  void Launch(bool colour, Position pos, engine::Ref<CandyObj> target);

  // A part of the piece as the template made it (Awake), restored by PrepareReuse.
  struct PartPose {
    engine::GameObject* object = nullptr;
    engine::Vector3 position, scale;
    float rotation = 0;
    bool active = true;
    engine::SpriteRenderer* sprite = nullptr;
    std::shared_ptr<engine::Sprite> picture;
    engine::Color color;
    bool flipX = false, flipY = false, spriteEnabled = true;
    int order = 0, layer = 0;
  };
  std::vector<PartPose> parts_;
  // Which of parts_ render, skill_ballObj, CandyBombObj, Tips and CellTips are (-1: none).
  std::array<int, 5> partOf_{-1, -1, -1, -1, -1};

  CandySetup::Look look_;
  engine::Ref<engine::GameObject> ccRing_;
  engine::RoutineId tipsRoutine_;
};
