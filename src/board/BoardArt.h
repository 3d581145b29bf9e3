#pragma once
// The board's picture lists by name, as GameController holds them ("CandySprite",
// "TopSprite", ...). Without a GameController (tests, tools), or for a list it does not hold,
// the list "Lists/<name>" is loaded here once and kept. Entries are picked by index with a
// range check: a picture number outside its list gives no sprite.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

class BoardArt {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  static const SpriteList& List(std::string_view name);
  // Entry `index` (from 0) of a list; null when the index is outside it.
  static std::shared_ptr<engine::Sprite> Entry(std::string_view name, int index);
  // Forgets the lists loaded here (tests that change the resource roots).
  static void ClearCache();
};
