/*
 * Collects what the player owns as pairs of id and count and shows them on a fixed number of
 * tiles. InitUI calls Res, which takes the pairs from Entries and builds the tiles. ShowRemark
 * fills the tooltip and starts HideRemark, which closes it after a delay; both go by bRShow.
 * OnUseBtn acts on the tile and id that ShowRemark stored last.
 */
#include "meta/BeiBaoPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "meta/beibaoScript.h"

namespace {
constexpr const char* kTilePath = "Prefabs/UI/China/BeiBaoTile";

// The pieces of a timed-booster list: what lies between the commas.
std::vector<std::string> Pieces(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // On the last piece comma is npos, and substr cuts the huge length down to the end of the
    // text. "1700,1800" gives "1700" and "1800", and an empty text gives one empty piece.
    out.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}
}  // namespace

void BeiBaoPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  DaojuObj = p.GetTemplate("DaojuObj");
}

void BeiBaoPanel::InitUI() {
  panel = this;
  Res();
}

std::vector<std::pair<int, int>> BeiBaoPanel::Entries(int now) {
  UserManager& um = UserManager::Instance();
  std::vector<std::pair<int, int>> list;
  auto add = [&](int id, int selected, int plain) {
    // The first count decides whether the item is listed, the second is the number passed on. With
    // selected 1 and plain 0 the item is listed with count 0.
    if (selected > 0) list.emplace_back(id, plain);
  };
  add(1, um.getSkill_spoon(true), um.getSkill_spoon(false));
  add(2, um.getSkill_xipai(true), um.getSkill_xipai(false));
  add(3, um.getSkill_brush(true), um.getSkill_brush(false));
  add(4, um.getSkill_dropper(true), um.getSkill_dropper(false));
  add(5, um.getSkill_cream(true), um.getSkill_cream(false));
  // These take the ids 9, 10 and 11.
  for (int i = 1; i <= 3; ++i) add(8 + i, um.getSkill_play(i, true), um.getSkill_play(i, false));
  add(12, um.getLove1(), um.getLove1());
  add(13, um.getLove5(), um.getLove5());
  DataManager& dm = DataManager::Instance();
  for (int k = 1; k <= 12; ++k) {
    const std::string text = dm.GetDBKey(DBKey::SkillCountTime(k), "");
    if (text.empty()) continue;
    for (const std::string& piece : Pieces(text)) {
      // Drops pieces of up to three characters, among them the empty one that a trailing comma
      // leaves.
      if (piece.size() <= 3) continue;
      const long long end = ConfigTable::ToInt(piece);  // throws on a damaged list
      const long long left = end - now;
      // For timed boosters the second value is the seconds left, not a count: k = 3 with 90 s left
      // gives (103, 90), while exactly 60 s left is not listed.
      if (left > 60) list.emplace_back(100 + k, int(left));
    }
  }
  return list;
}

void BeiBaoPanel::Res() {
  // Taken before anything is destroyed, because Entries can throw on a damaged list and the old
  // tiles then stay in place.
  const std::vector<std::pair<int, int>> list = Entries(Util::GetNowTime());
  if (bres)
    for (auto& tile : DaojuObj_)
      if (tile) engine::Destroy(tile->gameObject());
  if (!DaojuObj) DaojuObj = engine::Resources::TryLoadTemplate(kTilePath);
  engine::Transform* parent = transform()->Find("Panel/bg/DaojuObjF");
  if (!parent) parent = transform();
  for (int i = 0; i < kTiles; ++i) {
    // Cleared ahead of the checks that can skip the slot, so a skipped slot holds no tile from the
    // build before.
    DaojuObj_[size_t(i)].reset();
    if (!DaojuObj) continue;
    engine::GameObject* go = engine::Instantiate(DaojuObj, parent);
    go->SetActive(true);
    auto* tile = go->GetComponent<beibaoScript>();
    if (!tile) continue;
    DaojuObj_[size_t(i)] = tile;
    if (auto* button = go->GetComponent<engine::Button>())
      button->onClick.AddListener([ref = engine::Ref<beibaoScript>(tile)] {
        if (ref) ref->ClickRemark();
      });
    if (size_t(i) < list.size())
      tile->SetIcon(list[size_t(i)].first, list[size_t(i)].second);
    else
      tile->SetIcon(0, 0);
  }
  bres = true;
}

void BeiBaoPanel::ShowRemark(beibaoScript* tile, const std::string& name, const std::string& remark,
                             int id) {
  // Stored ahead of the bRShow test, so a tap while the tooltip is open also changes the item that
  // OnUseBtn works on.
  _beibaoScript_ = tile;
  icon_ = id;
  if (detail.RemarkName_Text) detail.RemarkName_Text->SetText(name);
  if (detail.RemarkRemark_Text) detail.RemarkRemark_Text->SetText(remark);
  if (engine::Transform* icon = transform()->Find("Panel/bg/RemarkObk/Icon"))
    if (auto* img = icon->gameObject()->GetComponent<engine::Image>())
      if (auto sprite =
              Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + std::to_string(id), 0, 0))
        img->SetSprite(sprite);
  // An open tooltip already has a HideRemark running, so no second one is started and the closing
  // time is not put off.
  if (bRShow) {
    engine::Log::Info("bRShow return");
    return;
  }
  if (detail.UseBtn_Button) detail.UseBtn_Button->gameObject()->SetActive(id == 12 || id == 13);
  if (detail.RemarkObk_Image) detail.RemarkObk_Image->gameObject()->SetActive(true);
  bRShow = true;
  StartRoutine(HideRemark());
}

engine::Routine BeiBaoPanel::HideRemark() {
  co_await engine::Wait(0.1);
  // Waiting in 20 short steps lets the routine end soon after the tooltip was closed by the use
  // button. Left alone, it closes after 0.1 + 20 x 0.1 = 2.1 s.
  for (int i = 0; i < 20; ++i) {
    if (!bRShow) co_return;
    co_await engine::Wait(0.1);
  }
  if (bRShow) CloseRemark();
}

void BeiBaoPanel::CloseRemark() {
  if (detail.RemarkObk_Image) detail.RemarkObk_Image->gameObject()->SetActive(false);
  if (detail.UseBtn_Button) detail.UseBtn_Button->gameObject()->SetActive(false);
  bRShow = false;
}

void BeiBaoPanel::OnUseBtn() {
  if (beibaoScript* tile = _beibaoScript_.get()) {
    // The argument is the size of the pack: 1 for id 12 and 5 for id 13. Other ids just close the
    // tooltip.
    if (icon_ == 12) tile->Res(1);
    if (icon_ == 13) tile->Res(5);
  }
  CloseRemark();
}
