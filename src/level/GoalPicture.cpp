/*
 * Turns a goal key into its board layer and its picture. Both lookups start from the same key
 * cache, so they agree on the table a key belongs to; Sprite then reads the picture number from
 * that table's row and lets Pick fetch it from the caller's lists. An unknown key is answered
 * quietly, while a bad number is logged.
 */
#include "level/GoalPicture.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "foundation/DataManager.h"

namespace {

std::shared_ptr<engine::Sprite> Pick(const GoalPicture::SpriteList* list, const char* listName,
                                     int number, std::string_view key) {
  const size_t size = list ? list->size() : 0;
  // Numbers count from 1: a list of 5 takes 1 to 5, and 1 gives index 0. The test for less than 1
  // is needed for 0, which would pass the size test and then index before the start. A null list
  // has size 0, so it refuses every number.
  if (number < 1 || size_t(number) > size) {
    engine::Log::Error("Goal picture of \"" + std::string(key) + "\": " + listName +
                       " has no picture number " + std::to_string(number) + " (it holds " +
                       std::to_string(size) + ")");
    return nullptr;
  }
  return (*list)[size_t(number - 1)];
}

}  // namespace

ObjType GoalPicture::TargetObjType(const DataManager& data, std::string_view key) {
  auto it = data.htDataCache.find(key);
  if (it == data.htDataCache.end()) return ObjType::NONE;
  switch (it->second) {
    case dDataType::dDataGameObj:
      return ObjType::CANDY;
    case dDataType::dDataGameBarrier:
      return ObjType::BARRIER;
    case dDataType::dDataIce:
      return ObjType::ICE;
    case dDataType::dDataGameTop:
      return ObjType::TOP;
  }
  return ObjType::NONE;
}

std::shared_ptr<engine::Sprite> GoalPicture::Sprite(const DataManager& data, std::string_view key,
                                                    const Lists& lists) {
  auto it = data.htDataCache.find(key);
  if (it == data.htDataCache.end()) return nullptr;
  try {
    switch (it->second) {
      case dDataType::dDataGameObj: {
        const ConfigTable::Row& row = data.dDataGameObj[key];
        // Only an exact "Y" selects the special list. With specialtype 3 the picture is
        // lSpecialSprite[2], and the row's "type" is not read.
        if (row["special"] == "Y")
          return Pick(lists.lSpecialSprite, "lSpecialSprite",
                      ConfigTable::ToInt(row["specialtype"]), key);
        return Pick(lists.CandySprite, "CandySprite", ConfigTable::ToInt(row["type"]), key);
      }
      case dDataType::dDataGameBarrier:
        return Pick(lists.BarrierSprite, "BarrierSprite",
                    ConfigTable::ToInt(data.dDataGameBarrier[key]["type"]), key);
      case dDataType::dDataIce:
        return Pick(lists.IceSprite, "IceSprite", ConfigTable::ToInt(data.dDataIce[key]["resType"]),
                    key);
      case dDataType::dDataGameTop:
        return Pick(lists.TopSprite, "TopSprite",
                    ConfigTable::ToInt(data.dDataGameTop[key]["type"]), key);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("Goal picture of \"" + std::string(key) + "\": " + e.what());
  }
  return nullptr;
}
