#pragma once
// The panda beside the board: plays its entrance ("add") once when it starts and, when that
// animation ends, stands idle ("static", looping). The skeleton is on its object (or a child).

#include "engine/core/Component.h"

namespace engine {
class Skeleton;
}

class player_pandaCs : public engine::Component {
 public:
  const char* typeName() const override { return "player_pandaCs"; }
  void Start() override;

 private:
  engine::Skeleton* skeleton() const;
};
