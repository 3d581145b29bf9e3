/*
 * Draws one goal counter: the picture of the goal's piece, the jar behind it, and the amount left
 * as up to three digits or a check mark. SetBubbleStyle stores the key and picks the picture
 * through the config tables; Start later picks the jar from that same key, so the style has to be
 * set before Start runs. Table numbers count from 1 and picture lists from 0, and a failed lookup
 * is logged and leaves the current picture in place. The order methods move the whole counter
 * between its normal and lifted sorting orders.
 */
#include "level/Bubble.h"

#include <algorithm>
#include <exception>
#include <string>

#include "board/BoardArt.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/PassLevel.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// Index in LNumber of the check mark, right after the digits 0 to 9.
constexpr int kCheckMark = 10;

SpriteRenderer* RendererOf(GameObject* go) {
  return go ? go->GetComponent<SpriteRenderer>() : nullptr;
}

void SetOrder(GameObject* go, int order) {
  if (SpriteRenderer* r = RendererOf(go)) r->SetSortingOrder(order);
}

// Entry `index` of a list (null, logged, when it is outside).
std::shared_ptr<engine::Sprite> Entry(const Bubble::SpriteList& list, const char* listName,
                                      int index, std::string_view key) {
  // The negative test comes first because the cast would turn -1 into a huge index. A table number
  // of 0 arrives here as -1.
  if (index < 0 || size_t(index) >= list.size()) {
    engine::Log::Error("Goal counter \"" + std::string(key) + "\": " + listName + " has no entry " +
                       std::to_string(index) + " (it holds " + std::to_string(list.size()) + ")");
    return nullptr;
  }
  return list[size_t(index)];
}

// The entry of an "Ice" resType: the small buried pieces share the first picture, the
// middle band the twelfth, larger numbers their own.
int IceIndex(int resType) {
  // For example, 5 gives entry 0, 22 gives entry 11 and 23 gives entry 22.
  if (resType <= 11) return 0;
  if (resType <= 22) return 11;
  return resType - 1;
}

}  // namespace

void Bubble::Deserialize(const engine::Props& p) {
  BubbleSprite = p.GetObject("BubbleSprite");
  Number1 = p.GetObject("Number1");
  Number2 = p.GetObject("Number2");
  Number3 = p.GetObject("Number3");
  _BG = p.GetObject("_BG");
  _BubbleSprite = p.GetObject("_BubbleSprite");
  _NoBG = p.GetObject("_NoBG");
  BGguanzi = p.GetComponent<SpriteRenderer>("BGguanzi");
  LNumber = p.GetSprites("LNumber");
  guanzi = p.GetSprites("guanzi");
}

void Bubble::Start() {
  if (!BGguanzi) return;
  if (auto jar = Entry(guanzi, "guanzi", GuanziIndex(key), key)) BGguanzi->SetSprite(jar);
}

std::vector<float> Bubble::CounterXs(int goals) {
  switch (goals) {
    case 1:
      return {0.2f};
    case 2:
      return {-0.6f, 0.6f};
    case 3:
      return {-1.3f, -0.15f, 1.0f};
    case 4:
      return {-1.215f, -0.215f, 0.785f, 1.785f};
    case 5:
      return {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
    default:
      return {};
  }
}

void Bubble::PlaceInRow(int goals, int index) {
  const std::vector<float> xs = CounterXs(goals);
  // A goal count without a layout, or an index past its end, leaves the counter where it is.
  if (index < 0 || size_t(index) >= xs.size()) return;
  transform()->SetLocalPosition({xs[size_t(index)], kRowY, 0});
}

int Bubble::GuanziIndex(std::string_view k) {
  // The single letters A to F map to jars 0 to 5. Longer keys, even ones starting with such a
  // letter, share jar 6.
  if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'F') return k[0] - 'A';
  return 6;
}

std::shared_ptr<engine::Sprite> Bubble::StyleSprite(std::string_view k, ObjType objType) {
  DataManager& dm = DataManager::Instance();
  // An exception from a table lookup or number conversion is logged below and ends as null, so one
  // bad key costs a picture and not the level.
  try {
    switch (objType) {
      case ObjType::CANDY: {
        const ConfigTable::Row& row = dm.dDataGameObj[k];
        // Special pieces are numbered by "specialtype" in PassLevel's own list, ordinary ones by
        // "type" in the board art. Without a live PassLevel the empty list makes Entry log and
        // return null.
        if (row["special"] == "Y") {
          static const SpriteList kNone;
          const SpriteList& special = PassLevel::action ? PassLevel::action->lSpecialSprite : kNone;
          return Entry(special, "lSpecialSprite", ConfigTable::ToInt(row["specialtype"]) - 1, k);
        }
        return Entry(BoardArt::List("CandySprite"), "CandySprite",
                     ConfigTable::ToInt(row["type"]) - 1, k);
      }
      case ObjType::BARRIER:
        return Entry(BoardArt::List("BarrierSprite"), "BarrierSprite",
                     ConfigTable::ToInt(dm.dDataGameBarrier[k]["type"]) - 1, k);
      case ObjType::TOP:
        return Entry(BoardArt::List("TopSprite"), "TopSprite",
                     ConfigTable::ToInt(dm.dDataGameTop[k]["type"]) - 1, k);
      case ObjType::ICE:
        return Entry(BoardArt::List("IceSprite"), "IceSprite",
                     IceIndex(ConfigTable::ToInt(dm.dDataIce[k]["resType"])), k);
      case ObjType::NONE:
        return nullptr;
    }
  } catch (const std::exception& e) {
    engine::Log::Error("Goal counter \"" + std::string(k) + "\": " + e.what());
  }
  return nullptr;
}

void Bubble::SetBubbleStyle(std::string_view sKey, ObjType objType) {
  // Stored even when no picture is found, since the jar depends on it.
  key = std::string(sKey);
  if (auto icon = StyleSprite(sKey, objType))
    if (SpriteRenderer* r = RendererOf(BubbleSprite.get())) r->SetSprite(icon);
  transform()->SetLocalScale({1, 1, 1});
}

// An index outside LNumber keeps the old picture, but the place is still moved and shown. Its z is
// kept, and the scale is set on each call because a place can go from a narrowed digit to a full
// one.
void Bubble::ShowDigit(GameObject* place, int index, float x, float scaleX) {
  if (!place) return;
  if (SpriteRenderer* r = RendererOf(place))
    if (index >= 0 && size_t(index) < LNumber.size()) r->SetSprite(LNumber[size_t(index)]);
  place->transform()->SetLocalPosition({x, kNumberY, place->transform()->localPosition().z});
  place->transform()->SetLocalScale({scaleX, 1, 1});
  place->SetActive(true);
}

void Bubble::SetBubbleNumber(int iNumber) {
  value = iNumber;
  // All places are hidden first, so going from 100 to 99 leaves no third digit behind.
  for (GameObject* place : {Number1.get(), Number2.get(), Number3.get()})
    if (place) place->SetActive(false);
  // Limits what is drawn, not what is stored: 1234 shows 999 while value stays 1234.
  const int m = std::min(std::max(iNumber, 0), 999);
  // Zero and below show the check mark in place of a number.
  if (iNumber <= 0) {
    ShowDigit(Number3.get(), kCheckMark, kSingleX, 1);
  } else if (m < 10) {
    ShowDigit(Number3.get(), m, kSingleX, 1);
  } else if (m < 100) {
    // 57 puts 5 in Number1 and 7 in Number2.
    ShowDigit(Number1.get(), m / 10, -0.08f, 1);
    ShowDigit(Number2.get(), m % 10, 0.08f, 1);
  } else {
    // Three digits are narrowed to 0.8 of their width to fit. 305 splits into 3, 305 / 10 % 10 =
    // 0, and 5.
    ShowDigit(Number1.get(), m / 100, -0.14f, 0.8f);
    ShowDigit(Number2.get(), m / 10 % 10, -0.022f, 0.8f);
    ShowDigit(Number3.get(), m % 10, 0.102f, 0.8f);
  }
}

// The three digit places share one order, as they stand side by side.
void Bubble::SetOrders(int bg, int bubble, int noBg, int number) {
  SetOrder(_BG.get(), bg);
  SetOrder(_BubbleSprite.get(), bubble);
  SetOrder(_NoBG.get(), noBg);
  for (GameObject* place : {Number1.get(), Number2.get(), Number3.get()}) SetOrder(place, number);
}

// Both guide methods write fixed orders, not offsets, so repeating either one changes nothing
// further.
void Bubble::GuideEnhanceSprite() {
  SetOrders(kLiftedBG, kLiftedBubbleSprite, kLiftedNoBG, kLiftedNumber);
}

void Bubble::GuideRestoreSprite() {
  SetOrders(kOrderBG, kOrderBubbleSprite, kOrderNoBG, kOrderNumber);
}
