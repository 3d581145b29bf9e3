#pragma once
// Where the pop-up manager finds the template of each pop-up kind: "Prefabs/UI/" followed by the
// kind's name, except TestOne "Prefabs/UI/TestUIOne", TestTwo "Prefabs/UI/TestUITwo",
// LoadingbyIn "Prefabs/UI/LoadingUIByIn", LoadingbyOut "Prefabs/UI/LoadingUIByOut",
// BuyDaojuLbUI1 "Prefabs/UI/BuyDaojuLb1" and BuyDaojuLbUI2 "Prefabs/UI/BuyDaojuLb2".

#include <string>

#include "foundation/GameTypes.h"

class UIPathDefines {
 public:
  static constexpr const char* UI_PREFAB = "Prefabs/UI/";
  static constexpr const char* UI_CONTROLS_PREFAB = "UIPrefab/Control/";
  static constexpr const char* UI_SUBUI_PREFAB = "UIPrefab/SubUI/";
  static constexpr const char* UI_IOCN_PATH = "UI/Icon/";

  // The template path of a kind; "" for a kind without one (None).
  static std::string GetPrefabPathByType(EnumUIType type);
  // The component class the loader adds to a template without a pop-up component: always
  // none ("").
  static std::string GetUIScriptByType(EnumUIType type);

 private:
  // The line a Windows build logs for a kind without a path: "Not Find EnumUIType! type: "
  // followed by the kind's name. Other builds log nothing.
  static void LogNotFound(EnumUIType type);
};
