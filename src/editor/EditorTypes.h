#pragma once
// The level editor's shared kinds: the layer a palette entry paints, and the option texts of
// its pickers (fixed literals, compared as whole strings).

#include <array>
#include <string_view>

// The kind of a palette entry, and so the layer the brush paints into.
enum class EditorObjType {
  NONE = 0,       // no brush chosen; also the grid placeholders
  SUB = 1,        // cell kind ("GameSub")
  ICE = 2,        // buried piece ("Ice")
  TRANSFER = 3,   // transfer piece ("GameTransfer")
  TRANSFER2 = 4,  // chain mark of the transfer layer: "Q" start, "Z" end, "QC" eraser
  OBJ = 5,        // candy ("GameObj")
  TOP = 6,        // top ("GameTop": doors, ropes, covers)
  BARRIER = 7,    // floor ("GameBarrier")
  SKILL = 8,      // special piece ("skill"), held in the candy layer
  OBJDROP = 9,    // forced drop ("GameObj" rows of "type" 7 to 22)
};

const char* EditorObjTypeName(EditorObjType type);

namespace editor_text {

// The layer picker and the layer-to-clear picker, in list order; the palettes have the same
// order (EditorPalette kPalettes).
inline constexpr std::array<std::string_view, 8> kLayerOptions = {
    "地形",      // terrain: cell kinds
    "雪糕",      // ice cream: buried pieces
    "传送门",    // transfer gate
    "障碍物",    // obstacle: floors
    "糖果",      // candy
    "掉落糖果",  // falling candy: forced drops
    "顶部",      // top
    "技能",      // skill: special pieces
};

// The level-type list, in list order (a load selects the position of its kind).
inline constexpr std::array<std::string_view, 7> kLevelTypeOptions = {
    "订单类型",    // 0 order list
    "饼干关卡",    // 1 biscuit
    "雪糕关卡",    // 2 ice cream
    "巧克力关卡",  // 3 chocolate
    "狼关卡",      // 4 wolf
    "老虎关卡",    // 5 tiger
    "收集地板",    // 6 collect floor
};
inline constexpr int kOrderType = 0, kBiscuitType = 1, kIceCreamType = 2, kChocolateType = 3,
                     kWolfType = 4, kTigerType = 5, kFloorType = 6;

}  // namespace editor_text
