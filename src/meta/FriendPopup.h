#pragma once
// The friend screens as pop-ups, which nothing in the game opens: LivesUI (send lives, template
// "Prefabs/UI/LivesUI") and AskLivesUI (ask for lives, "Prefabs/UI/AskLivesUI"), over the
// stand-in social service like LivesPanel. Each closes at once on a press outside its window:
// LivesUI stays open only for an object whose name contains "LivesUI", AskLivesUI for one
// whose name contains "LLives" or "AskLivesUI". Their buttons (send, ask, close) take the
// click lock and act 0.2 s later.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/FriendRows.h"
#include "ui/BaseUI.h"

namespace engine {
class Text;
}

// What the two pop-ups share: the window's nodes, the list, the close button.
class FriendPopup : public BaseUI {
 public:
  void Update() override;
  // Closes the pop-up unless `picked` (the object under the pointer, or null) keeps it.
  void OnPressed(engine::GameObject* picked);
  void CloseLivesUI();
  void SelectAll();
  // One friend has left the list: the count goes down (not below 0), the list 140 units
  // shorter while five or more stay, and the first row of that friend leaves the list.
  void UpdatePosition(std::string_view FriendID);

  FriendRows rows;
  int iNowCount = 0;

 protected:
  virtual bool KeepsOpen(const std::string& name) const = 0;
  // The window's node at `path` below "Panel/<window>/".
  engine::Transform* Node(const char* path) const;
  engine::Text* TextAt(const char* path) const;
  virtual const char* Window() const = 0;
  // The button at `path` runs `then` when clicked.
  void Wire(const char* path, std::function<void()> then);
  // The click lock and feedback on `button`, then the routine `make` gives (after its wait).
  void ButtonStep(const char* button, const std::function<engine::Routine()>& make);
  engine::Routine Call_CloseLivesUI(float time);
};
