#pragma once
// One entry of the scene registry: the scene's name and its registration parameters (the
// scene's script type, none for every registered scene, and the list of parameters given at
// registration, empty for every registered scene).

#include <any>
#include <string>
#include <vector>

struct SceneInfoData {
  // The script type named at registration ("" for none).
  using ScriptType = std::string;
  struct Parameters {
    ScriptType scriptType;
    std::vector<std::any> params;
  };

  std::string SceneName;
  Parameters Params;
};
