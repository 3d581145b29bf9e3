/*
 * Maps a pop-up kind to its template path: irregular names are spelled out in the switch, and the
 * others are built from the prefix and the kind's name.
 */
#include "ui/UIPathDefines.h"

#include "engine/core/Log.h"

std::string UIPathDefines::GetPrefabPathByType(EnumUIType type) {
  switch (type) {
    case EnumUIType::None:
      LogNotFound(type);
      return {};
    case EnumUIType::TestOne:
      return std::string(UI_PREFAB) + "TestUIOne";
    case EnumUIType::TestTwo:
      return std::string(UI_PREFAB) + "TestUITwo";
    case EnumUIType::LoadingbyIn:
      return std::string(UI_PREFAB) + "LoadingUIByIn";
    case EnumUIType::LoadingbyOut:
      return std::string(UI_PREFAB) + "LoadingUIByOut";
    case EnumUIType::BuyDaojuLbUI1:
      return std::string(UI_PREFAB) + "BuyDaojuLb1";
    case EnumUIType::BuyDaojuLbUI2:
      return std::string(UI_PREFAB) + "BuyDaojuLb2";
    default:
      break;
  }
  const int value = static_cast<int>(type);
  // Rejects values outside 0 to kEnumUITypeCount - 1, such as a bad cast, before a path is built
  // from their name.
  if (value < 0 || value >= kEnumUITypeCount) {
    LogNotFound(type);
    return {};
  }
  return std::string(UI_PREFAB) + Name(type);
}

// UIManager::OpenUI calls this for each request it queues, so on Windows the log line also appears
// for kinds that do have a path.
std::string UIPathDefines::GetUIScriptByType(EnumUIType type) {
  LogNotFound(type);
  return {};
}

void UIPathDefines::LogNotFound([[maybe_unused]] EnumUIType type) {
#ifdef _WIN32
  engine::Log::Info(std::string("Not Find EnumUIType! type: ") + Name(type));
#endif
}
