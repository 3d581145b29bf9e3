#pragma once
// The persistent holder of the pictures and object templates with which the board, the goal
// counters, the map and the editor draw, of the two overlays (the toast and the pay wait
// screen), of the launch marker and of the per-level analytics record. One survivor for the
// run (rule A, live instance in `Instance`); other code reads the lists through `Instance`.
//
// The survivor fills its lists when it wakes (copies that destroy themselves load nothing):
//   picture lists   the sprite list "Lists/<field name>" ("Lists/CandySprite", ...); `Skil_G_7`
//                   is entry 0 of "Lists/Skil_G_7"
//   templates       kCandyMachinePath ... kPayLoadingPath below
// A list or template that is not there yet stays empty; the names of all that are missing go
// to the log in one warning. Users pick entries by the numbers of the tables (entry n - 1 for
// a picture number n) and must check the index against the list's size.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

class GameController : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  static constexpr const char* kListFolder = "Lists/";
  static constexpr const char* kCandyMachinePath = "Prefabs/Board/CandyMachine";
  static constexpr const char* kJellyPath = "Prefabs/Board/jellyObj";
  static constexpr const char* kJellyMachinePath = "Prefabs/Board/jellyMachineObj";
  static constexpr const char* kWheelPath = "Prefabs/Board/wheellObj";
  static constexpr const char* kDoorInPath = "Prefabs/Effects/par_door_in";
  static constexpr const char* kDoorOutPath = "Prefabs/Effects/par_door_out";
  static constexpr const char* kToastPath = "Prefabs/Widgets/ShortMessageCanvas";
  static constexpr const char* kPayLoadingPath = "Prefabs/Widgets/PayLoadingCanvas";

  const char* typeName() const override { return "GameController"; }
  void Awake() override;

  // A new toast from `ShortMessageCanvasObj` showing four spaces, the message and four spaces.
  // Toasts do not replace one another. Returns the toast's root (null without a template).
  engine::GameObject* ShowToast(std::string_view text);
  // The pay wait screen from `PayLoadingCanvasObj`; sets DataManager payLoadingShow. The
  // purchase road removes it. Returns its root (null without a template).
  engine::GameObject* ShowPayLoading();
  // The booster stock as "1#<spoon>|2#<shuffle>|3#<brush>|4#<dropper>|5#<cream>|6#<play1>|
  // 7#<play2>|8#<play3>", each count read from the store at the call.
  std::string GetSkillCount() const;

  // Hands the level record to the analytics sink: does nothing.
  void SaveLevelData() {}
  // Analytics hooks, one per event kind: they do nothing.
  void upLaunchStepForFirebase(std::string_view /*step*/) {}
  void upSceneForFirebase(std::string_view /*scene*/) {}
  void upLoginForFirebase() {}
  void upLevelForFirebase(std::string_view /*event*/) {}
  void upVideoForFirebase(std::string_view /*placement*/) {}
  void upGuidStepForFirebase(std::string_view /*step*/) {}
  void upGoldForFirebase(int /*change*/, std::string_view /*reason*/) {}
  void upPayForFirebase(std::string_view /*productId*/) {}
  void upSkillForFirebase(std::string_view /*skill*/) {}
  void upLivesForFirebase(int /*change*/) {}

  // Destroys a panel's object (no caller).
  void DestroyObj(engine::GameObject* panel);
  // The object whose 2D collider holds (x, y), as GameControllerStart::TouchChecker (no caller).
  static engine::GameObject* TouchChecker(engine::Vector3 position);

  // Loads every list and template that is still empty; returns the names of those missing.
  std::vector<std::string> LoadTables();

  static inline engine::Ref<GameController> Instance;

  // ---- pictures --------------------------------------------------------------------------
  SpriteList CandySprite;         // plain pieces, entry type - 1 (46..51 colour-changing)
  SpriteList SpecialCandySprite;  // entry 0: piece type 12
  SpriteList Skill_H, Skill_V, Skill_L, Skill_T;  // specials by colour, entry type - 1
  SpriteList Skill_SL, Skill_ST;                  // entry 0
  std::shared_ptr<engine::Sprite> Skil_G_7;       // start special of kind 7
  SpriteList CellSprite;                          // entry 0 for an even row + column, 1 for odd
  SpriteList TopSprite;                           // covers by picture number (8..27 rope sides)
  SpriteList BarrierSprite;                       // picture number - 1
  SpriteList IceSprite;                           // "resType" - 1
  SpriteList IceSpriteSkill2;  // 2c - 2 row stripe, 2c - 1 column stripe of colour c
  SpriteList MapBtnType1;      // map level buttons, picture number - 1
  SpriteList MapBtnType2;      // held, read by no flow

  // ---- templates -------------------------------------------------------------------------
  TemplatePtr CandyMachine, jellyObj, jellyMachineObj, wheellObj;
  TemplatePtr par_door_in, par_door_out;
  TemplatePtr ShortMessageCanvasObj, PayLoadingCanvasObj;

  // ---- run state -------------------------------------------------------------------------
  // How this run left the start scene: 1 into level 1 (first launch), 2 to the map; the
  // screens that report the first step turn it into 3.
  int launchType = 0;
  // The per-level analytics record, filled and reset by the level panels.
  std::string playTime = "0", startTime = "0", endTime = "0", isWin = "0", move = "0", star = "0";
  std::string order, inProps;
  bool IsEditor = false;  // set by the editor and the map; read by no flow
};
