#pragma once
// The friend list shared by the send-lives and invite screens (LivesPanel, InvitePanel).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "meta/LLives.h"

namespace engine {
class Transform;
}

struct FriendRows {
  std::vector<engine::Ref<LLives>> LiveListObj;
  bool bSelect = true;
  // One row per friend of the social service: a copy of `rowTemplate` under `parent`.
  void Load(engine::GameObject* rowTemplate, engine::Transform* parent);
  // Select all (see above), showing `selectImg` exactly when every row counts as selected.
  void SelectAll(engine::GameObject* selectImg);
  // The ids of the selected rows, in list order.
  std::vector<std::string> Selected() const;
};
