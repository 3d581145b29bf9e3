// The placed object of the editor's grid: its cell, picture, footprint offset and rope sides.
#include "EditorTest.h"
#include "editor/EditorArt.h"
#include "editor/EditorObj.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataManager.h"

namespace {

using T = EditorObjType;

// Builds single editor objects on a bare layer object and checks their cell, local position,
// footprint and the sprites in their four renderers. Make fixes the cell at row 2, column 1, so
// the expected positions follow from those two numbers; Drawn reads a renderer back.
class EditorObjTest : public EditorTest {
 protected:
  EditorObj* Make(T type, const std::string& key, int index = 0, bool special = false) {
    EditorObj* obj = EditorObj::Make(engine::GameObject::Create("Layer")->transform(), 3);
    obj->InitObj(2, 1, type, EditorLevel::MakePiece(type, key, index, special, data()), special);
    return obj;
  }
  static engine::Sprite* Drawn(EditorObj* obj, size_t i) { return obj->render[i]->sprite().get(); }
};

TEST_F(EditorObjTest, APlaceholderSitsOnItsCellAndShowsNothing) {
  EditorObj* obj = Make(T::NONE, "");
  const float s = DataManager::CandySzie;
  // The column drives x and the row drives y, while Position holds the row in x and the column in
  // y.
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 1 * s);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().y, 2 * s);
  EXPECT_FLOAT_EQ(obj->Position.x, 2);
  EXPECT_FLOAT_EQ(obj->Position.y, 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Drawn(obj, i), nullptr);
}

TEST_F(EditorObjTest, MultiCellPiecesShiftTheirPictureOverTheFootprint) {
  const float s = DataManager::CandySzie;
  EditorObj* ice = Make(T::ICE, "A_4_2");  // shape 8, wide: 4 columns, 2 rows
  EXPECT_EQ(ice->shape, 8);
  EXPECT_EQ(ice->direction, 2);
  // The picture is centred over the footprint from its top left cell: (4 - 1) / 2 = 1.5 cells
  // right, (2 - 1) / 2 = 0.5 down.
  EXPECT_FLOAT_EQ(ice->render[0]->transform()->localPosition().x, 1.5f * s);
  EXPECT_FLOAT_EQ(ice->render[0]->transform()->localPosition().y, -0.5f * s);
  EXPECT_NE(Drawn(ice, 0), nullptr);
  EditorObj* machine = Make(T::OBJ, "FM");  // candies stay tall
  EXPECT_EQ(machine->direction, 1);
  EditorObj* special = Make(T::SKILL, "B_3", 0, true);
  EXPECT_EQ(special->shape, 1);
  EXPECT_EQ(Drawn(special, 0), editor_art::PieceSprite(T::SKILL, "B_3", 0, true, data()).get());
}

TEST_F(EditorObjTest, RopesDrawTheirSidesAndOtherTopsIgnoreThem) {
  EditorObj* rope = Make(T::TOP, "SZB", 43);
  rope->resetTop(false, true, false, true);
  EXPECT_TRUE(rope->top2);
  EXPECT_TRUE(rope->top4);
  EXPECT_EQ(Drawn(rope, 0), nullptr);
  EXPECT_EQ(Drawn(rope, 1), editor_art::TopSprite(43).get());
  // Index 43 is the picture for side 2, so side 4 lies two further on: 43 + (4 - 2) = 45.
  EXPECT_EQ(Drawn(rope, 3), editor_art::TopSprite(45).get());
  // Without this check two null sprites would pass the comparison above.
  EXPECT_NE(Drawn(rope, 3), nullptr);

  EditorObj* door = Make(T::TOP, "I", 15);
  door->resetTop(true, true, true, true);
  // A door keeps its side flags false even when all four are passed in, and draws only in the
  // first renderer.
  EXPECT_FALSE(door->top1);
  EXPECT_EQ(Drawn(door, 0), editor_art::TopSprite(15).get());
  EXPECT_NE(Drawn(door, 0), nullptr);
  EXPECT_EQ(Drawn(door, 1), nullptr);
}

}  // namespace
