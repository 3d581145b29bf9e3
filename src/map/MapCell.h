#pragma once
// One page of the map (a cell of the recycling scroll): its background picture, its 13 level
// buttons in a container beside it in the scroll content, or, on the last page, the cloud cap.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "map/ScrollLoopController.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class MapBtn;

class MapCell : public ScrollCell {
 public:
  const char* typeName() const override { return "MapCell"; }

  // The page fill for page dataIndex: the cloud cap hidden, LoadMapCount + 1, the background
  // "map1".."map4", then the buttons (or, on the last page, the cloud cap and no buttons).
  void configureCellData() override;
  // The background from the picture "Img/map/<name>"; once every requested page has its
  // picture, the covers close (closeCloud).
  void GetAssetBundleObj(const std::string& name, const std::string& path = {}, bool count = true);
  // The container and its 13 buttons, made on the first fill only.
  void InitBtn();
  // The container moved onto the page, every button laid out for its level.
  void UpBtns();
  void UpBtn(engine::Vector2 pos, int level, int slot);
  // 0.2 s after the last fill, unless another fill started: scrolling on again and the open
  // cover plays its opening and hides.
  engine::Routine closeCloud();

  // Makes one level button under the container.
  std::function<MapBtn*(engine::Transform*)> BtnObj;
  // Makes the (empty) button container under the scroll content.
  std::function<engine::GameObject*(engine::Transform*)> MapBtnParObj;
  bool initBtn = false;
  std::vector<engine::Ref<MapBtn>> Btns;
  engine::Ref<engine::GameObject> MapBtnPar;
  engine::Ref<engine::GameObject> LastCloud;
  engine::Ref<engine::Image> image;
  // The picture name set last ("map1".."map4").
  std::string pictureName;
};
