#pragma once
// Small steps the offer panels share.

#include <string_view>

class BasePanel;

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace shop {

// The player is short of gold: the gold shop (BuyGold; BuyChina in the China edition) opens on
// top of the offer, which waits paused below it. A build whose panel registry lacks the shop
// shows the toast "Gold_Less" instead, so the tap never does nothing.
void OpenGoldShop();

// The toast of a language key in the current language; a key the table lacks is logged.
void Toast(std::string_view key);

// The current scene is a level.
bool InLevel();

// Shows or hides the object of a component, when there is one.
void SetActive(engine::Component* c, bool on);

// A label showing a number, when there is a label.
void SetNumber(engine::Text* label, int value);

// Closes `panel` with its exit slide while it is the top panel of the stack; a panel that is
// already leaving (a second tap, a timed close after the player's own) closes nothing below it.
void CloseIfTop(BasePanel* panel);

}  // namespace shop
