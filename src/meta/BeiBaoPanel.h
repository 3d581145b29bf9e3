#pragma once
// The backpack of the China edition (stack panel BeiBao): 12 tiles listing, in this order, the
// five in-level boosters, the three pre-level boosters (each while its count with the timed
// ones is above 0), the one-life and five-life packs, then one tile per timed booster with more
// than 60 s left; entries beyond the twelfth are not shown and empty slots show the empty
// marker. A tap shows the item's tooltip for about two seconds; a life pack's tooltip has a use
// button.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BeiBaoPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class beibaoScript;

class BeiBaoPanel : public BeiBaoPanelBase {
 public:
  const char* typeName() const override { return "BeiBaoPanel"; }
  // Template properties: those of BasePanel and "DaojuObj" (the tile template).
  void Deserialize(const engine::Props& p);
  void InitUI() override;
  void OnUseBtn() override;

  // The entries (id, count) in listing order, at most as many as the list holds (all of them).
  static std::vector<std::pair<int, int>> Entries(int now);
  // Builds or rebuilds the 12 tiles.
  void Res();
  void ShowRemark(beibaoScript* tile, const std::string& name, const std::string& remark, int id);
  void UseLove() { OnUseBtn(); }

  static constexpr int kTiles = 12;
  static inline engine::Ref<BeiBaoPanel> panel;
  std::shared_ptr<const engine::Template> DaojuObj;
  bool bres = false;
  std::array<engine::Ref<beibaoScript>, kTiles> DaojuObj_{};
  engine::Ref<beibaoScript> _beibaoScript_;
  int icon_ = 0;
  bool bRShow = false;

 private:
  engine::Routine HideRemark();
  void CloseRemark();
};
