#pragma once
// One inbox message row. Its receive button "msgbtn" (while the shared click lock is open:
// the click feedback, then after 0.2 s) removes the row and tells the inbox.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LMsg : public engine::Component {
 public:
  const char* typeName() const override { return "LMsg"; }
  void Awake() override;
  void ReceiveBtn();

  engine::Ref<engine::GameObject> msgbtn;

 private:
  engine::Routine Call_ReceiveBtn(float time);
};
