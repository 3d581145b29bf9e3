#pragma once
// The pictures of the level editor: the board's own pictures for every piece (candies, specials,
// floors, buried pieces, tops, transfer pieces, through BoardArt), and the editor's own for the
// cell kinds, the chain marks and the eraser icon ("Img/Editor/...").
//
// The editor's top numbers (a top entry's Index): 0 "Z", 1 to 10 the exit door, 11 to 20 the
// entrance door, 21 to 25 "S" "T" "T2" "X1" "X2", 26 + 4k + s - 1 side s of rope k ("SZ1" k = 0
// to "SZB" k = 4), 46 to 48 "bgdj1" to "bgdj3".

#include <memory>
#include <string>

#include "editor/EditorTypes.h"

namespace engine {
class Sprite;
}
class DataManager;

namespace editor_art {

// The board's top picture of an editor top number (null outside 0 to 48).
std::shared_ptr<engine::Sprite> TopSprite(int index);
// The chain marks and the eraser: 0 "Q", 1 "Z", 2 "QC", 3 the eraser icon.
std::shared_ptr<engine::Sprite> TransferSprite2(int index);
// The picture of a placed piece of a layer (special: a special piece of the candy layer); null
// for a placeholder, an unknown key or a rope (whose sides are drawn apart).
std::shared_ptr<engine::Sprite> PieceSprite(EditorObjType type, const std::string& key, int index,
                                            bool special, const DataManager& data);
// The picture of a palette entry (erasers show the eraser icon).
std::shared_ptr<engine::Sprite> EntrySprite(EditorObjType type, const std::string& key, int index,
                                            const DataManager& data);
// The picture of a goal key (entry 4 of the floors for "CO1", else the candy of its "type").
std::shared_ptr<engine::Sprite> GoalSprite(const std::string& key, const DataManager& data);

}  // namespace editor_art
