#pragma once
// One friend row of the lives and invite screens. A row starts selected with its tick shown.
// A press on the row (the object under the pointer, by its 2D collider, is this row and is
// named exactly "LLives") toggles this row alone. Its nodes: "SelectBtn/SelectBtnImg" (the
// tick), "PeopleIcon", "AskByOne_btn", "Text" (the name).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class LLives : public engine::Component {
 public:
  const char* typeName() const override { return "LLives"; }
  void Awake() override;
  void Update() override;

  void OnSelect();
  void OffSelect();
  // Toggles the row: selection and tick take the opposite of the shown tick.
  void ClickSelect();
  // Sets the selection alone (the tick stays).
  void SetSelect(bool b) { SelectNow = b; }
  bool getSelect() const { return SelectNow; }
  const std::string& getFriendID() const { return friendID; }
  void SetTypeStr(std::string_view str) { TypeStr = std::string(str); }
  void SetPeopleImage(std::string_view /*friendID*/) {}
  void PictrueCallBack() {}
  // What a press on `picked` does to this row: toggles it when `picked` is this row.
  void OnPressed(engine::GameObject* picked);
  // The row's ask button: after the button step, a friend already sent a life today leaves
  // the lives pop-up's list; any other friend is asked for one (recorded).
  void AskByOne();

  // The name of a row object, which the press test requires.
  static constexpr const char* kRowName = "LLives";

  bool bShowImg = true;
  bool SelectNow = true;
  engine::Ref<engine::GameObject> SelectBtnImg, PeopleIcon, AskByOne_btn;
  engine::Ref<engine::Text> NameText;
  std::string friendID;
  std::string TypeStr;

 private:
  engine::Routine Call_AskByOne(float time);
};
