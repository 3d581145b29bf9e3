/*
 * Keeps the chosen index and its caption in step, and builds a throwaway list of toggles each time
 * the dropdown opens. Show copies the template, or makes plain rows when there is none, adds a
 * blocker and moves the list under the root canvas. A toggle change goes to OnSelectItem, which
 * sets the value and calls Hide, and Hide destroys both list and blocker. Listeners reach the
 * dropdown through a Ref and test it, because a callback can outlast the dropdown.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine {
namespace {

RectTransform* RectOf(GameObject* go) {
  return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

// The path of names from `root` down to `node` ("" for root itself); false when `node` is not
// under `root`.
bool PathBelow(const GameObject* root, const GameObject* node, std::string* path) {
  // Climbs from the node, so the names come out deepest first and are joined in reverse: Item in
  // Content in Viewport gives "Viewport/Content/Item". The output is written only on success.
  std::vector<std::string> names;
  for (const GameObject* g = node; g; g = g->parent()) {
    if (g == root) {
      std::string p;
      for (auto it = names.rbegin(); it != names.rend(); ++it) p += (p.empty() ? "" : "/") + *it;
      *path = p;
      return true;
    }
    names.push_back(g->name());
  }
  return false;
}

// Finds in a copied tree the component that matches one in the original, by following the same
// names down from the copy's root. The root itself has an empty path and is handled without Find.
template <typename T>
T* SameNodeIn(GameObject* copyRoot, const GameObject* originalRoot, const T* original) {
  std::string path;
  if (!original || !PathBelow(originalRoot, original->gameObject(), &path)) return nullptr;
  if (path.empty()) return copyRoot->GetComponent<T>();
  Transform* t = copyRoot->transform()->Find(path);
  return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

}  // namespace

// ---- options and value -----------------------------------------------------------------------

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // A shorter list pulls the value back to the last option: value 4 with 3 options left becomes 2,
  // and an empty list gives 0. onValueChanged does not run for this.
  if (value_ >= int(options_.size())) value_ = std::max(0, int(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
  Set(v, false);
}

void Dropdown::Set(int v, bool sendCallback) {
  // With no options the upper bound below would be -1, which std::clamp does not allow.
  if (options_.empty()) return;
  v = std::clamp(v, 0, int(options_.size()) - 1);
  if (v == value_) return;
  // The value and caption are updated before the callback, so listeners see the new state.
  value_ = v;
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* t) {
  captionText_ = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* rt) {
  template_ = rt;
}
void Dropdown::SetItemText(Text* t) {
  itemText_ = t;
}
void Dropdown::SetItemImage(Image* i) {
  itemImage_ = i;
}

void Dropdown::RefreshShownValue() {
  const OptionData* o =
      value_ >= 0 && value_ < int(options_.size()) ? &options_[size_t(value_)] : nullptr;
  if (Text* t = captionText_.get()) t->SetText(o ? o->text : std::string());
  if (Image* i = captionImage_.get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

// ---- hooks -----------------------------------------------------------------------------------

void Dropdown::FindTemplate() {
  if (template_.get() || !transform()) return;
  if (Transform* t = transform()->Find("Template")) template_ = dynamic_cast<RectTransform*>(t);
}

void Dropdown::Start() {
  FindTemplate();
  if (RectTransform* t = template_.get()) t->gameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // An open list sits under the root canvas rather than under the dropdown, so it would stay on
  // screen if it were not closed here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  Show();
}

// ---- the list --------------------------------------------------------------------------------

std::vector<Toggle*> Dropdown::items() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : items_)
    if (t.get()) out.push_back(t.get());
  return out;
}

void Dropdown::Show() {
  if (!IsActiveAndInteractable() || IsExpanded()) return;
  Canvas* canvas = WidgetGeometry::CanvasOf(gameObject());
  if (!canvas) return;
  Canvas* root = canvas->rootCanvas();
  items_.clear();
  FindTemplate();
  GameObject* list = template_.get() ? BuildFromTemplate() : BuildInCode();
  if (!list) return;

  Canvas* own = list->GetComponent<Canvas>();
  if (!own) own = list->AddComponent<Canvas>();
  // Its own sorting order lifts the list above the rest, and the blocker at 29999 stays just under
  // 30000: a press on an item reaches the item, a press elsewhere reaches the blocker.
  own->SetOverrideSorting(true);
  own->SetSortingOrder(kListSortingOrder);

  // A transparent cover under the list: a press anywhere else closes it.
  GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
  blocker->SetActive(false);
  blocker->SetLayer(gameObject()->layer());
  auto* brt = static_cast<RectTransform*>(blocker->transform());
  brt->SetAnchors({0, 0}, {1, 1});
  brt->SetSizeDelta({0, 0});
  brt->SetAnchoredPosition({0, 0});
  auto* bc = blocker->AddComponent<Canvas>();
  bc->SetOverrideSorting(true);
  bc->SetSortingOrder(kListSortingOrder - 1);
  auto* bi = blocker->AddComponent<Image>();
  bi->SetColor(Color::clear());
  auto* bb = blocker->AddComponent<Button>();
  bb->SetTransition(Transition::None);
  Ref<Dropdown> self = this;
  bb->onClick.AddListener([self] {
    if (Dropdown* d = self.get()) d->Hide();
  });

  PlaceOnTop(list, root);
  list_ = list;
  blocker_ = blocker;
  blocker->SetActive(true);
  list->SetActive(true);
  // The scroll position runs from 1 at the top to 0 at the bottom: value 2 of 5 options gives 1 -
  // 2/4 = 0.5. A single option would divide by zero, hence the size check.
  if (ScrollRect* sr = list->GetComponentInChildren<ScrollRect>(); sr && options_.size() > 1)
    sr->SetVerticalNormalizedPosition(1.0f - float(value_) / float(options_.size() - 1));
}

void Dropdown::PlaceOnTop(GameObject* list, Canvas* root) {
  auto* lrt = RectOf(list);
  auto* own = RectOf(gameObject());
  if (!lrt || !own || !root->transform()) return;
  // Under the root canvas, so no mask around the dropdown cuts the list; a fixed rectangle
  // where it was.
  Vector2 size = lrt->size();
  Vector3 at = lrt->position();
  // Size and position were read first, because a stretched rectangle's size depends on its anchors
  // and parent. With both anchors on one point the size delta equals the size, and SetPosition
  // then puts the list back where it was.
  lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  lrt->SetSizeDelta(size);
  lrt->SetParent(root->transform(), true);
  lrt->SetPosition(at);
  // A list that runs off the bottom of the screen opens upwards instead.
  Vector3 dc[4], lc[4];
  own->GetWorldCorners(dc);
  lrt->GetWorldCorners(lc);
  const float dBottom = dc[0].y, dTop = dc[1].y, lBottom = lc[0].y, lTop = lc[1].y;
  const Rect screen = UIClip::ScreenRect(lrt);
  if (screen.y < 0 && lTop <= dBottom + 1e-3f) {
    // Moves the list's bottom to the dropdown's top plus the old gap. With the dropdown from 100
    // to 140 and the list from -60 to 100, shift is 140 + 0 + 60 = 200, so the list spans 140 to
    // 300. The shift is then scaled to pixels, and the move is made only if the list's top stays
    // on the screen.
    float shift = dTop + (dBottom - lTop) - lBottom;
    Rect flipped = screen;
    flipped.y += shift * (screen.height / std::max(1e-6f, lTop - lBottom));
    if (flipped.yMax() <= float(Camera::screenHeight()))
      lrt->SetPosition(at + Vector3{0, shift, 0});
  }
}

void Dropdown::Hide() {
  // Deactivated first, so the list stops drawing and taking hits at once, whenever Destroy removes
  // it. With nothing open, Hide has no effect.
  if (GameObject* l = list_.get()) {
    l->SetActive(false);
    Destroy(l);
  }
  if (GameObject* b = blocker_.get()) {
    b->SetActive(false);
    Destroy(b);
  }
  list_ = nullptr;
  blocker_ = nullptr;
  items_.clear();
}

void Dropdown::OnSelectItem(int index) {
  // Ignores toggle changes that arrive while a choice is being handled, for instance when an
  // onValueChanged listener switches another toggle.
  if (selecting_) return;
  selecting_ = true;
  Ref<Dropdown> self = this;
  // Clicking the option already chosen switches its toggle off, so it is switched back on
  // silently; the list still closes, with no value change.
  if (index >= 0 && index < int(items_.size()))
    if (Toggle* t = items_[size_t(index)].get(); t && !t->isOn()) t->SetIsOnWithoutNotify(true);
  SetValue(index);
  // A listener may have destroyed the dropdown during SetValue, so its members are touched only
  // while the Ref still resolves.
  if (self.get()) {
    Hide();
    selecting_ = false;
  }
}

GameObject* Dropdown::BuildFromTemplate() {
  GameObject* tg = template_->gameObject();
  Toggle* originalItem = tg->GetComponentInChildren<Toggle>(true);
  if (!originalItem) {
    Log::Error("Dropdown \"" + gameObject()->path() + "\": its template has no item with a Toggle");
    return nullptr;
  }
  bool wasActive = tg->activeSelf();
  if (wasActive) tg->SetActive(false);  // the copy is built inactive and shown at the end
  GameObject* list = Instantiate(tg, tg->transform()->parent());
  if (wasActive) tg->SetActive(true);
  list->SetName("Dropdown List");
  auto* listRt = RectOf(list);
  Toggle* itemToggle = SameNodeIn<Toggle>(list, tg, originalItem);
  RectTransform* itemRt = itemToggle ? RectOf(itemToggle->gameObject()) : nullptr;
  RectTransform* content = itemRt ? itemRt->parentRectTransform() : nullptr;
  if (!itemRt || !content || !listRt) {
    DestroyImmediate(list);
    return nullptr;
  }
  GameObject* itemGo = itemToggle->gameObject();
  const GameObject* originalItemGo = originalItem->gameObject();
  // Where the label and picture sit inside the item.
  std::string textPath, imagePath;
  bool hasTextPath =
      itemText_.get() && PathBelow(originalItemGo, itemText_->gameObject(), &textPath);
  bool hasImagePath =
      itemImage_.get() && PathBelow(originalItemGo, itemImage_->gameObject(), &imagePath);

  // The copied item is only a pattern: it stays inactive, while its height and position set the
  // row spacing. With y at -10 and height 20, row 2 lands at -50.
  itemGo->SetActive(false);
  const float itemHeight = itemRt->rect().height;
  const Vector2 first = itemRt->anchoredPosition();
  Ref<Dropdown> self = this;
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* it = Instantiate(itemGo, content->transform());
    it->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    if (auto* rt = RectOf(it)) rt->SetAnchoredPosition({first.x, first.y - itemHeight * float(i)});
    auto* toggle = it->GetComponent<Toggle>();
    auto findText = [&]() -> Text* {
      if (hasTextPath) {
        if (textPath.empty()) return it->GetComponent<Text>();
        if (Transform* t = it->transform()->Find(textPath))
          return t->gameObject()->GetComponent<Text>();
        return nullptr;
      }
      return it->GetComponentInChildren<Text>(true);
    };
    if (Text* label = findText()) label->SetText(options_[i].text);
    if (hasImagePath) {
      Image* pic = nullptr;
      if (imagePath.empty())
        pic = it->GetComponent<Image>();
      else if (Transform* t = it->transform()->Find(imagePath))
        pic = t->gameObject()->GetComponent<Image>();
      if (pic) {
        pic->SetSprite(options_[i].image);
        pic->SetEnabled(options_[i].image != nullptr);
      }
    }
    // Set before the listener is attached and without notifying, so building the list never counts
    // as a choice.
    toggle->SetIsOnWithoutNotify(int(i) == value_);
    int index = int(i);
    toggle->onValueChanged.AddListener([self, index](bool) {
      if (Dropdown* d = self.get()) d->OnSelectItem(index);
    });
    it->SetActive(true);
    items_.emplace_back(toggle);
  }

  // Room for every item; a list taller than it needs is shortened.
  const float contentHeight = content->rect().height;
  // The content's height beyond one item is kept as padding. Content 28 and item 20 leave 8, so
  // five options need 108; a list 150 high then has 42 to spare and shrinks to 108. A list shorter
  // than its content keeps its height and leaves the rest to scrolling.
  const float padding = std::max(0.0f, contentHeight - itemHeight);
  content->SetSizeWithCurrentAnchors(1, padding + itemHeight * float(options_.size()));
  float spare = listRt->rect().height - content->rect().height;
  if (spare > 0) listRt->SetSizeWithCurrentAnchors(1, listRt->rect().height - spare);
  return list;
}

GameObject* Dropdown::BuildInCode() {
  auto* own = RectOf(gameObject());
  if (!own) return nullptr;
  const float h = std::max(1.0f, own->rect().height);
  const Text* caption = captionText_.get();

  GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", transform());
  list->SetActive(false);
  list->SetLayer(gameObject()->layer());
  auto* lrt = static_cast<RectTransform*>(list->transform());
  // Anchored to the dropdown's bottom edge with the pivot at the list's top, so it hangs below at
  // the same width. Three options at h = 40 make it 120 high.
  lrt->SetAnchors({0, 0}, {1, 0});
  lrt->SetPivot({0.5f, 1});
  lrt->SetAnchoredPosition({0, 0});
  lrt->SetSizeDelta({0, h * float(options_.size())});
  list->AddComponent<Image>()->SetColor(Color::white());

  Ref<Dropdown> self = this;
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = GameObject::CreateWith<RectTransform>(
        "Item " + std::to_string(i) + ": " + options_[i].text, list->transform());
    item->SetLayer(list->layer());
    auto* irt = static_cast<RectTransform*>(item->transform());
    irt->SetAnchors({0, 1}, {1, 1});
    irt->SetPivot({0.5f, 1});
    irt->SetSizeDelta({0, h});
    irt->SetAnchoredPosition({0, -h * float(i)});
    auto* background = item->AddComponent<Image>();
    background->SetColor(Color::white());
    auto* toggle = item->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);

    GameObject* mark = GameObject::CreateWith<RectTransform>("Item Checkmark", item->transform());
    auto* mrt = static_cast<RectTransform*>(mark->transform());
    mrt->SetAnchors({0, 0.5f}, {0, 0.5f});
    mrt->SetSizeDelta({h * 0.3f, h * 0.3f});
    mrt->SetAnchoredPosition({h * 0.3f, 0});
    auto* check = mark->AddComponent<Image>();
    check->SetColor(Color::FromBytes(50, 50, 50));
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);

    GameObject* labelGo = GameObject::CreateWith<RectTransform>("Item Label", item->transform());
    auto* trt = static_cast<RectTransform*>(labelGo->transform());
    trt->SetAnchors({0, 0}, {1, 1});
    // For h = 40 and a centred pivot, a row 200 wide gets a label 168 wide shifted 12 to the
    // right, from 28 to 196, which clears the checkmark at 6 to 18.
    trt->SetSizeDelta({-h * 0.8f, 0});
    trt->SetAnchoredPosition({h * 0.3f, 0});
    auto* label = labelGo->AddComponent<Text>();
    if (caption) {
      label->SetFont(caption->font());
      label->SetFontSize(caption->fontSize());
      label->SetColor(caption->color());
    } else {
      label->SetFontSize(int(std::max(10.0f, h * 0.5f)));
    }
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    label->SetText(options_[i].text);

    toggle->SetIsOnWithoutNotify(int(i) == value_);
    int index = int(i);
    toggle->onValueChanged.AddListener([self, index](bool) {
      if (Dropdown* d = self.get()) d->OnSelectItem(index);
    });
    items_.emplace_back(toggle);
  }
  return list;
}

}  // namespace engine
