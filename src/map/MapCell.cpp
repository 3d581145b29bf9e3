/*
 * Fills one recycled page object of the map with the picture, level buttons and markers of the
 * page it now stands for. A fill raises the controller's LoadMapCount first and its
 * mapLoadEndCount once the picture is handled; when the two match, a short routine opens the
 * covers. The buttons are made once and then laid out again on later fills, so every state of a
 * button has to be set anew here. While laying out, the page also hands the controller the buttons
 * its arrival walk needs: the next level's and the one just won.
 */
#include "map/MapCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SceneUi.h"
#include "foundation/UserManager.h"
#include "map/MapBtn.h"
#include "map/MapController.h"
#include "map/MapRules.h"

// Runs again whenever this object is given another page. LoadMapCount must go up before
// GetAssetBundleObj, which raises the other counter and compares the two.
void MapCell::configureCellData() {
  MapController* map = MapController::controller;
  if (!map) return;
  if (LastCloud) LastCloud->SetActive(false);
  ++map->LoadMapCount;
  const int d = dataIndex;
  const std::string picture = "map" + std::to_string(map_rules::PictureOfPage(d));
  // The last page holds no levels: with 50 pages, page 49 would start at level 13 * 49 + 1 = 638,
  // past the last level 637.
  if (d + 1 == map->mapCount) {
    GetAssetBundleObj(picture);
    if (LastCloud) LastCloud->SetActive(true);
    // The buttons of this page object's earlier page stay behind with its container.
    if (MapBtnPar) MapBtnPar->SetActive(false);
    return;
  }
  GetAssetBundleObj(picture);
  // The picture is counted by now, so an exception from the layout is logged without upsetting the
  // load counters, and the covers still open.
  try {
    InitBtn();
    UpBtns();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("map: page ") + std::to_string(d) +
                       " cannot lay out: " + e.what());
  }
}

void MapCell::GetAssetBundleObj(const std::string& name, const std::string&, bool) {
  MapController* map = MapController::controller;
  pictureName = name;
  if (image) {
    // When no sprite is found the earlier picture stays, but the page still counts as loaded
    // below; otherwise the arrival would wait for it forever.
    auto sprite = scene_ui::TrySprite("Img/map/" + name);
    if (sprite) image->SetSprite(sprite);
  }
  if (!map) return;
  ++map->mapLoadEndCount;
  if (map->LoadMapCount == map->mapLoadEndCount) map->StartRoutine(closeCloud());
}

engine::Routine MapCell::closeCloud() {
  // The controller is looked up again after the wait, because the map may have been left in the
  // meantime.
  co_await engine::Wait(0.2);
  MapController* map = MapController::controller;
  if (!map || map->LoadMapCount != map->mapLoadEndCount) co_return;
  map->OpenCovers();
}

// The flag is set only once both factories are there, so a fill that comes too early leaves the
// work to a later one.
void MapCell::InitBtn() {
  if (initBtn || !MapBtnParObj || !BtnObj) return;
  initBtn = true;
  // The container becomes a sibling of the page object, not its child, which is why UpBtns has to
  // move it along on each fill.
  MapBtnPar = MapBtnParObj(transform()->parent() ? transform()->parent() : transform());
  for (int s = 0; s < map_rules::kButtonsPerPage; ++s)
    if (MapBtn* b = BtnObj(MapBtnPar->transform())) Btns.push_back(b);
}

void MapCell::UpBtns() {
  MapController* map = MapController::controller;
  if (!MapBtnPar || !map) return;
  MapBtnPar->SetActive(true);
  auto* par = static_cast<engine::RectTransform*>(MapBtnPar->transform());
  par->SetAnchoredPosition(static_cast<engine::RectTransform*>(transform())->anchoredPosition());
  // All buttons are hidden first; UpBtn shows those that get a level, so a layout that stops early
  // leaves no button of the earlier page in view.
  for (auto& b : Btns)
    if (b) b->gameObject()->SetActive(false);
  for (int s = 0; s < map_rules::kButtonsPerPage; ++s) {
    // Levels count from 1 and slots from 0: page 2, slot 4 gives 13 * 2 + 4 + 1 = 31.
    const int level = map_rules::kButtonsPerPage * dataIndex + s + 1;
    if (level > DataManager::iLevelMax) break;
    UpBtn(map->mapposTmp[size_t(level)], level, s);
  }
}

namespace {
// The kind comes from the level table, where a stored type of 2 picks the "_1" row:
// DB_Level_10_Type governs levels 1 to 25, DB_Level_Type 26 to 100. With DB_Level_Type at 2, level
// 30 reads row "30_1", level 101 still "101". Levels 417 and 471 skip the table.
int KindOf(int level) {
  if (level == 417 || level == 471) return 1;
  DataManager& dm = DataManager::Instance();
  std::string row = std::to_string(level);
  if ((dm.GetDBKey("DB_Level_10_Type", 0) == 2 && level < 26) ||
      (dm.GetDBKey("DB_Level_Type", 0) == 2 && level >= 26 && level <= 100))
    row += "_1";
  return ConfigTable::ToInt(dm.dDataLevelSelect[row]["type"]);
}

void SetPicture(MapBtn* b, const GameController::SpriteList& list, int kind) {
  // Kinds count from 1, list entries from 0; a kind outside the list leaves the picture as it was.
  if (kind < 1 || kind > int(list.size())) return;
  if (auto* img = b->gameObject()->GetComponent<engine::Image>())
    img->SetSprite(list[size_t(kind - 1)]);
}
}  // namespace

void MapCell::UpBtn(engine::Vector2 pos, int level, int slot) {
  if (slot < 0 || slot >= int(Btns.size()) || !Btns[size_t(slot)]) return;
  MapController* map = MapController::controller;
  MapBtn* b = Btns[size_t(slot)].get();
  engine::GameObject* go = b->gameObject();
  go->SetActive(true);
  static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(pos);
  // The name is the button's level number, which MapController::ButtonOf checks through Level().
  go->SetName(std::to_string(level));
  // A marker from this object's earlier page does not belong here.
  if (map) map->RemoveMarkers(go->transform());

  const int kind = KindOf(level);
  b->kind = kind;
  const int stars = DataManager::Instance().GetDBKey(DBKey::LevelStar(level), 0);
  b->SetStarLv(stars);
  b->SetLevel(level);
  UserManager& um = UserManager::Instance();
  const int passed = map_rules::ClampPassed(um.iNowPassLevelID);
  GameController* gc = GameController::Instance;
  // A passed level is open even without a star record (progress set by the store alone).
  if (gc) SetPicture(b, stars > 0 || level <= passed ? gc->MapBtnType1 : gc->MapBtnType2, kind);
  if (!map) return;

  // While a first win waits for its walk, the avatar still stands on the won level: with 12
  // passed, current is 12 before the walk and 13 otherwise.
  const int current = um.OpenNewLevel ? passed : passed + 1;
  const int d = dataIndex;
  auto placeAvatar = [&] {
    // The avatar is placed in scroll content units, the button in page units. Adding 360 undoes
    // the shift made in LoadLayout, and page 2 adds 2 * 1280 to y.
    if (map->PeopleObjIcon)
      static_cast<engine::RectTransform*>(map->PeopleObjIcon->transform())
          ->SetAnchoredPosition(
              {pos.x + 360, pos.y + map_rules::kPageHeight * float(d) + map_rules::kAvatarHeight});
  };
  if (level == current) {
    if (gc) SetPicture(b, gc->MapBtnType1, kind);
    if (auto* button = go->GetComponent<engine::Button>()) button->SetEnabled(true);
    placeAvatar();
  }
  if (level == passed + 1) map->NextLevelBtn = b;
  // With every level passed there is no level passed + 1 to stand on, so the avatar stays at the
  // last one.
  if (passed == DataManager::iLevelMax && level == passed) placeAvatar();
  // Kept for MoveCandyPeople, which pops in these stars while the avatar walks.
  if (um.OpenNewLevel && level == passed) {
    map->TempSaveNowPassBtn = b;
    map->TempSaveNowPassStarCount = stars;
  }
  // With a walk ahead the marker is left to OpenNextLevelBtn, which adds it together with the
  // unlock effect.
  if (!um.OpenNewLevel && level == passed + 1) map->AddMarker(go->transform(), false);
}
