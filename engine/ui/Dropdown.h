#pragma once
// A picker: shows the chosen option in `captionText` (and `captionImage`), and on a click
// opens a list of every option, one Toggle each, the chosen one on. Picking an option sets
// `value` (running onValueChanged when it changed) and closes the list; a click anywhere
// outside the list closes it without a change.
//
// The list is a copy of `templateRect`: an inactive child (a child named "Template" serves
// when none is set) holding an item with a Toggle and a Text, usually inside a scroll view. The
// item is repeated for every option, one item height apart, the content sized to hold them and
// the list shortened when it needs less room. Without a template, a plain list is built in code
// below the dropdown, one dropdown height an item. The list moves under the root canvas (no mask
// around the dropdown cuts it), opens upwards when it would run off the bottom of the screen, and
// draws above everything else (its own canvas with sorting order 30000), over a transparent
// blocker that covers the screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  static constexpr int kListSortingOrder = 30000;

  const char* typeName() const override { return "Dropdown"; }

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; runs onValueChanged when it changed.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  UIEvent<int> onValueChanged;

  Text* captionText() const { return captionText_.get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return captionImage_.get(); }
  void SetCaptionImage(Image* i);
  RectTransform* templateRect() const { return template_.get(); }
  void SetTemplate(RectTransform* rt);
  // The item's label and picture inside the template (found in the item when not set).
  Text* itemText() const { return itemText_.get(); }
  void SetItemText(Text* t);
  Image* itemImage() const { return itemImage_.get(); }
  void SetItemImage(Image* i);

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.get() != nullptr; }
  // The open list and its item toggles in option order (empty when closed).
  GameObject* list() const { return list_.get(); }
  std::vector<Toggle*> items() const;
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(int v, bool sendCallback);
  GameObject* BuildFromTemplate();
  GameObject* BuildInCode();
  void OnSelectItem(int index);
  void PlaceOnTop(GameObject* list, Canvas* root);
  void FindTemplate();

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  Ref<RectTransform> template_;
  Ref<Text> itemText_;
  Ref<Image> itemImage_;

  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<Toggle>> items_;
  bool selecting_ = false;
};

}  // namespace engine
