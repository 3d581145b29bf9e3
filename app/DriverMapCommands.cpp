/*
 * Answers the map command with a snapshot of the level map, built in one pass over the page cells
 * in use. Button and avatar positions come from the live UI objects, progress, lives and gold from
 * UserManager, and the label texts from the map's HUD, so a script can compare what is stored with
 * what is displayed. Only a missing MapController is an error; other absent parts leave their keys
 * out or at a neutral value.
 */
#include "DriverMapCommands.h"

#include <cmath>

#include "Driver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClip.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/UserManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapBtn.h"
#include "map/MapCell.h"
#include "map/MapController.h"
#include "map/MapRules.h"
#include "map/ScrollLoopController.h"

namespace {

// Whether a level button shows the open look (the picture of a playable or passed level) rather
// than the locked one.
bool OpenLook(MapBtn* b) {
  // kind counts from 1 and the sprite list from 0, so kind 3 is compared with entry 2. A kind
  // outside the list, a missing controller or a missing image all answer false, which a script
  // can't tell from a locked button.
  GameController* gc = GameController::Instance.get();
  auto* img = b->gameObject()->GetComponent<engine::Image>();
  if (!gc || !img || b->kind < 1 || b->kind > int(gc->MapBtnType1.size())) return false;
  return img->sprite() == gc->MapBtnType1[size_t(b->kind - 1)];
}

using Json = Driver::Json;

// Keeps one decimal: 12.34 becomes 12.3 and 12.36 becomes 12.4.
double Round1(double v) {
  return std::round(v * 10) / 10;
}

std::string TextOf(const engine::Text* label) {
  return label ? label->text() : std::string();
}

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

}  // namespace

void RegisterMapDriverCommands() {
  Driver::Register(
      "map",
      [](const DriverArgs&) -> Json {
        MapController* map = MapController::controller.get();
        if (!map) throw DriverError("the map is not loaded");
        UserManager& um = UserManager::Instance();
        DataManager& dm = DataManager::Instance();
        Json out = Json::object();
        // Without a scroll controller the page reads 0, both lists stay empty and the pool key is
        // absent.
        ScrollLoopController* scroll = map->scroll.get();
        out["page"] = scroll ? scroll->firstVisibleIndex : 0;
        out["contentY"] = map->MapScrollView ? Round1(map->MapScrollView->anchoredPosition().y) : 0;
        Json pages = Json::array();
        Json buttons = Json::array();
        const float w = float(engine::Graphics::width()), h = float(engine::Graphics::height());
        if (scroll) {
          for (int i = 0; i < int(scroll->cellsInUse.size()); ++i) {
            auto* cell = dynamic_cast<MapCell*>(scroll->CellAt(i));
            // A slot without a MapCell is skipped, yet the page numbers of the others don't shift,
            // since i is the slot's own index.
            if (!cell) continue;
            pages.push_back(Json{
                {"page", i}, {"picture", cell->pictureName}, {"cloud", Shown(cell->LastCloud)}});
            for (const auto& b : cell->Btns) {
              if (!b || !Shown(b->gameObject())) continue;
              auto* rt = static_cast<engine::RectTransform*>(b->transform());
              engine::Rect r = engine::UIClip::ScreenRect(rt);
              // Drops buttons that lie wholly outside the window and keeps those partly in view.
              // At x = -50, a width of 40 ends at -10 and is dropped, while a width of 60 ends at
              // 10 and stays.
              if (r.x + r.width < 0 || r.y + r.height < 0 || r.x > w || r.y > h) continue;
              const int level = b->Level();
              // A button is current when its parUI_levelSelect child exists and is active; the
              // child may be missing, hence the test before gameObject().
              buttons.push_back(Json{
                  {"level", level},
                  {"kind", b->kind},
                  {"stars", b->StarsShown()},
                  {"open", OpenLook(b.get())},
                  {"number", Shown(b->levelText ? b->levelText->gameObject() : nullptr)},
                  {"current",
                   Shown(rt->Find("parUI_levelSelect") ? rt->Find("parUI_levelSelect")->gameObject()
                                                       : nullptr)},
                  {"rect",
                   Json::array({Round1(r.x), Round1(r.y), Round1(r.width), Round1(r.height)})}});
            }
          }
          out["pool"] = scroll->PoolCount();
        }
        out["pages"] = pages;
        out["buttons"] = buttons;
        out["passed"] = um.iNowPassLevelID;
        out["openNewLevel"] = um.OpenNewLevel;
        // The next level's button while its page is built (a recycled page object shows
        // another level then).
        out["nextLevelButton"] =
            map->NextLevelBtn && map->NextLevelBtn->Level() == um.iNowPassLevelID + 1
                ? map->NextLevelBtn->Level()
                : 0;
        // avatar is the icon's anchored position within its parent and avatarRect its area on
        // screen, so the two are not in the same coordinates.
        if (map->PeopleObjIcon) {
          auto* rt = static_cast<engine::RectTransform*>(map->PeopleObjIcon->transform());
          out["avatar"] =
              Json::array({Round1(rt->anchoredPosition().x), Round1(rt->anchoredPosition().y)});
          engine::Rect r = engine::UIClip::ScreenRect(rt);
          out["avatarRect"] =
              Json::array({Round1(r.x), Round1(r.y), Round1(r.width), Round1(r.height)});
        }
        out["walking"] = map->walking;
        // Either flag alone is enough to report taps as blocked.
        out["levelTapsBlocked"] = dm.bLevelMoveing || dm.bLevelMoveing2;
        out["lives"] = um.getPower();
        out["unlimitedLives"] = um.getLoveInfinite();
        out["gold"] = um.getGold();
        // These keys exist only while the map's HUD does.
        if (LevelSceneUI* hud = LevelSceneUI::action.get()) {
          out["livesText"] = TextOf(hud->LoveText);
          out["livesTimer"] = TextOf(hud->Time0);
          out["goldText"] = TextOf(hud->GoldGameParent);
          out["starsText"] = TextOf(hud->BangStar);
          out["menuOpen"] = LevelSceneUI::bLevelOpenBtn;
          out["goToMyLevel"] = Shown(hud->SetMapTopBtn);
          out["covers"] = Json::array({Shown(map->loadCloudUP), Shown(map->loadCloudDown)});
        }
        return out;
      },
      "map (the page in view, the level buttons on screen with level, kind, stars and screen "
      "rectangle, passed level, lives, lives timer and gold)");
}
