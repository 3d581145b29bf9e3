#pragma once
// Small fixture boards for the removal step: the board test set-up (tables, store, picture
// lists, seeded random source) plus a board built from text rows without the rest of the level
// scene, so every tick, pass and swapped-piece check runs only when a test calls it. The
// removal step, the effect spawner (it credits the score pop-ups) and the sound player are
// there; the frame loop object exists only for its touch flag and never runs.
//
// Rows are read top row first, one token a cell separated by spaces:
//   "A" .. "F"  a piece of that colour;   "S"  key "S1", colour 1 with "specialtype" 100;
//   "C_B"       the colour-changing piece of colour 3;
//   "."         a filler piece that matches nothing (kinds D, E, F in a pattern in which no
//               two neighbours agree: keep the test's own pieces to A, B, C near them);
//   "_"         a cell that starts empty;  "#"  a hole.
// A token may end in "/" and a top key ("A/T") and in ":" and a barrier key ("A:PDB"); the
// key may end in "^" and the part number of a multi-cell piece ("FM^1").

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../board/BoardTest.h"
#include "board/BoardArt.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "match/CalcScore.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

class MatchBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::Clock::SetVirtual(1700000000);
    DataManager& dm = DataManager::Instance();
    std::string pieces = engine::Resources::LoadText("Data/GameObj");
    while (!pieces.empty() && (pieces.back() == '\n' || pieces.back() == '\r')) pieces.pop_back();
    pieces += "\nS1,1,100,1,N,,,Y,Y,Y,Y,Y,N,Y,N,,Y,";
    dm.dDataGameObj = dm.LoadData("", "GameObj", true, pieces);
    dm.dDataAudio = dm.LoadData("", "Audio", false, "");
    dm.initKeyCache();
    dm.isLoad = false;
    ResetStatics();
    engine::Audio::TakePlays();
  }
  void TearDown() override {
    ResetStatics();
    engine::Clock::UseRealTime();
    BoardTest::TearDown();
  }
  static void ResetStatics() {
    RemoveControlle::Controlle.reset();
    EffectSpawner::spawn.reset();
    GameLogic::action.reset();
    SoundController::Sound.reset();
    SoundController::iSonudLv = 1;
    CalcScore::iCombo = 1;
    LevelManager::LevelScore = 0;
    DataManager::isPlayDebug = false;
    DataManager::isPanda = false;
  }

  // A new empty world (with the picture holder) for another board in the same test.
  static void FreshWorld() {
    engine::World::Reset();
    ResetStatics();
    GribSpawner::spawn.reset();
    TopSpawner::spawn.reset();
    CandySpawner::spawn.reset();
    GameController::Instance.reset();
    BoardArt::ClearCache();
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
  }

  // Builds the board of `rows` (top row first) as level `level`, in a fresh world when a board
  // was built before; false when it did not build. Each board of a test needs its own level.
  bool Make(const std::vector<std::string>& rows, int level = 901) {
    if (CandySpawner::spawn) FreshWorld();
    std::vector<std::string> sub, obj, top, barrier;
    const int height = int(rows.size());
    int width = 0;
    for (int i = 0; i < height; ++i) {
      const int row = height - 1 - i;
      std::istringstream in(rows[size_t(i)]);
      std::string subRow, objRow, topRow, barrierRow;
      int col = 0;
      for (std::string t; in >> t; ++col) {
        std::string topKey = "@", barrierKey = "N", cell = "X";
        if (size_t colon = t.find(':'); colon != std::string::npos) {
          barrierKey = t.substr(colon + 1);
          t = t.substr(0, colon);
        }
        if (size_t slash = t.find('/'); slash != std::string::npos) {
          topKey = t.substr(slash + 1);
          t = t.substr(0, slash);
        }
        std::string part = "0";
        if (size_t caret = t.find('^'); caret != std::string::npos) {
          part = t.substr(caret + 1);
          t = t.substr(0, caret);
        }
        std::string key = t;
        if (t == ".") key = std::string(1, "DEF"[(row + 2 * col) % 3]);
        if (t == "S") key = "S1";
        if (t == "_") cell = "K", key = "@";
        if (t == "#") cell = "E", key = "@";
        subRow += cell + "#@#0#@# ";
        objRow += key + "#@#" + part + "#@# ";
        topRow += topKey + "#0#0# ";
        barrierRow += barrierKey + "#0# ";
      }
      width = std::max(width, col);
      sub.push_back(subRow);
      obj.push_back(objRow);
      top.push_back(topRow);
      barrier.push_back(barrierRow);
    }
    WriteLevel(level, width, height,
               {{"sub", sub}, {"obj", obj}, {"top", top}, {"barrier", barrier}});
    DataManager::iSelectNowLv = level;
    LevelManager::isNetLoadOver = false;
    if (!LevelManager::Instance().LoadLevelData(false, "")) return false;
    auto board = engine::Resources::LoadTemplate("Prefabs/Board/GameBoard");
    if (!engine::Instantiate(board)) return false;
    if (!GribSpawner::spawn || !TopSpawner::spawn || !CandySpawner::spawn) return false;
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
    if (CandySpawner::spawn->CandyInit()) return false;

    rc_ = engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
    fx_ = engine::GameObject::Create("EffectSpawner")->AddComponent<EffectSpawner>();
    sound_ = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    logic_ = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    logic_->SetEnabled(false);  // only its touch flag is used
    GameLogic::action = logic_;
    engine::Audio::TakePlays();
    return true;
  }

  // The state of the piece on [row, col]; REMOVEEND once the cell has no piece.
  static CandyState StateAt(int row, int col) {
    CandyObj* piece = Piece(row, col);
    return piece ? piece->candy.State : CandyState::REMOVEEND;
  }

  // What the swap routine does once the swap animation has ended: the dragged piece and its
  // partner exchange cells (their objects stay where they are: nothing here draws), then the
  // swapped-piece check of each piece that lines up at its new cell, dragged piece first.
  void Swap(int row1, int col1, int row2, int col2) {
    CandyObj* dragged = Piece(row1, col1);
    CandyObj* partner = Piece(row2, col2);
    ASSERT_TRUE(dragged && partner);
    rc_->isChange = true;
    std::swap(dragged->candy.Position, partner->candy.Position);
    CandySpawner::spawn->CandyObjArray.Set(row2, col2, dragged);
    CandySpawner::spawn->CandyObjArray.Set(row1, col1, partner);
    dragged->candy.isSelect = true;
    SoundController::iSonudLv = 1;
    CalcScore::iCombo = 1;
    for (CandyObj* piece : {dragged, partner}) {
      const engine::Vector2 at{piece->candy.Position.x, piece->candy.Position.y};
      const int type = piece->candy.CandyType;
      if (piece->GetRow(at, type, nullptr).size() + piece->GetCollumn(at, type, nullptr).size() > 1)
        rc_->CheckObj(piece);
    }
    rc_->isChange = false;
    rc_->isJelly = true;
  }

  // Steps headless frames until `seconds` of game time have passed.
  static void StepFor(double seconds) {
    const double end = Now() + seconds;
    do {
      engine::World::StepHeadless();
    } while (Now() < end - 1e-9);
  }
  static double Now() { return double(engine::Time::timeUs()) / 1e6; }

  // The sound clips played since the last call ("Audio/combo_sound1", ...).
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const engine::PlayRecord& p : engine::Audio::TakePlays()) out.push_back(p.clip);
    return out;
  }

  RemoveControlle* rc_ = nullptr;
  EffectSpawner* fx_ = nullptr;
  SoundController* sound_ = nullptr;
  GameLogic* logic_ = nullptr;
};
