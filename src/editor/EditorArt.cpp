/*
 * Finds the sprites the editor shows for placed pieces, palette entries and goals. For most layers
 * the key picks a config table row, whose number counts from 1, and that number less one picks an
 * entry of a BoardArt list; tops mostly go by their index instead. PieceSprite serves placed
 * pieces and EntrySprite the palette, which adds the eraser icon and hands the rest to the same
 * helpers. No state is kept between calls.
 */
#include "editor/EditorArt.h"

#include <exception>

#include "board/BoardArt.h"
#include "engine/res/Resources.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

namespace editor_art {

namespace {

std::shared_ptr<engine::Sprite> Own(const std::string& name) {
  return engine::Resources::TryLoadSprite("Img/Editor/" + name);
}

// Column `column` of row `key`, or -1 when the table lacks either or it is no number.
int Number(const ConfigTable& table, const std::string& key, const char* column) {
  const ConfigTable::Row* row = table.Find(key);
  const std::string* cell = row ? row->Find(column) : nullptr;
  // -1 stays apart from 0, which EntrySprite takes as the mark of an eraser row, so an unknown key
  // does not show the eraser icon.
  if (!cell) return -1;
  try {
    return ConfigTable::ToInt(*cell);
  } catch (const std::exception&) {
    return -1;
  }
}

std::shared_ptr<engine::Sprite> Special(const std::string& key, const DataManager& data) {
  const int kind = Number(data.dDataSkill, key, "SkillType");
  const int colour = Number(data.dDataSkill, key, "CandyType");
  switch (kind) {
    case 1:
      // CandyType counts from 1 and the list from 0, so CandyType 3 takes entry 2. A row without a
      // CandyType passes -2, which BoardArt::Entry has to accept.
      return BoardArt::Entry("Skill_H", colour - 1);
    case 2:
      return BoardArt::Entry("Skill_V", colour - 1);
    case 3:
      return BoardArt::Entry("Skill_L", colour - 1);
    case 4:
      return BoardArt::Entry("Skill_T", colour - 1);
    case 7:
      // This kind has one picture, whatever the colour.
      return BoardArt::Entry("Skil_G_7", 0);
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Sprite> Candy(const std::string& key, const DataManager& data) {
  return BoardArt::Entry("CandySprite", Number(data.dDataGameObj, key, "type") - 1);
}

// Any key other than "Q" and "Z" ends at the "QC" picture.
std::shared_ptr<engine::Sprite> Mark(const std::string& key) {
  return TransferSprite2(key == "Q" ? 0 : key == "Z" ? 1 : 2);
}

}  // namespace

std::shared_ptr<engine::Sprite> TopSprite(int index) {
  // The board's list: Z O I S T T2 X1 X2, the rope sides (five ropes of four), bgdj1..3.
  int board = -1;
  // Each door has ten editor numbers but one picture, so 1 to 10 fold into entry 1 and 11 to 20
  // into entry 2. From 21 on the numbers run in step with the list: 21 - 18 = 3 is "S", 26 gives
  // 8, the first rope side, and 48 gives 30, "bgdj3".
  if (index == 0)
    board = 0;
  else if (index >= 1 && index <= 10)
    board = 1;
  else if (index >= 11 && index <= 20)
    board = 2;
  else if (index >= 21 && index <= 48)
    board = index - 18;
  return board < 0 ? nullptr : BoardArt::Entry("TopSprite", board);
}

std::shared_ptr<engine::Sprite> TransferSprite2(int index) {
  static const char* const kNames[] = {"mark_Q", "mark_Z", "mark_QC", "eraser"};
  return index >= 0 && index < 4 ? Own(kNames[index]) : nullptr;
}

std::shared_ptr<engine::Sprite> PieceSprite(EditorObjType type, const std::string& key, int index,
                                            bool special, const DataManager& data) {
  switch (type) {
    case EditorObjType::SUB:
      return Own("sub_" + key);
    case EditorObjType::ICE:
      return BoardArt::Entry("IceSprite", Number(data.dDataIce, key, "resType") - 1);
    case EditorObjType::TRANSFER:
      return BoardArt::Entry("TransferSprite", Number(data.dDataGameTransfer, key, "type") - 1);
    case EditorObjType::TRANSFER2:
      return Mark(key);
    case EditorObjType::TOP:
      // The chain tops share the mark pictures and are picked by key, before `index` is looked at.
      if (key == "topQ" || key == "topZ" || key == "topQC")
        return Mark(key == "topQ" ? "Q" : key == "topZ" ? "Z" : "QC");
      if (key.find("SZ") != std::string::npos) return nullptr;
      return TopSprite(index);
    case EditorObjType::BARRIER:
      return BoardArt::Entry("BarrierSprite", Number(data.dDataGameBarrier, key, "type") - 1);
    case EditorObjType::OBJ:
    case EditorObjType::SKILL:
    case EditorObjType::OBJDROP:
      return special ? Special(key, data) : Candy(key, data);
    case EditorObjType::NONE:
      break;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> EntrySprite(EditorObjType type, const std::string& key, int index,
                                            const DataManager& data) {
  const auto eraser = [] { return TransferSprite2(3); };
  switch (type) {
    case EditorObjType::ICE:
      return Number(data.dDataIce, key, "resType") == 0 ? eraser()
                                                        : PieceSprite(type, key, 0, false, data);
    case EditorObjType::TRANSFER:
      return key == "TRANSFER_DELECT" ? eraser() : PieceSprite(type, key, 0, false, data);
    case EditorObjType::OBJ:
      return Number(data.dDataGameObj, key, "type") == 0 ? eraser() : Candy(key, data);
    case EditorObjType::BARRIER:
      return Number(data.dDataGameBarrier, key, "type") == 0
                 ? eraser()
                 : PieceSprite(type, key, 0, false, data);
    case EditorObjType::SKILL:
      return Number(data.dDataSkill, key, "SkillType") == 0 ? eraser() : Special(key, data);
    case EditorObjType::TOP:
      if (key == "topQ" || key == "topZ" || key == "topQC")
        return PieceSprite(type, key, index, false, data);
      // Unlike a placed rope, a rope entry stands for one side, so its index picks that side's
      // picture.
      return TopSprite(index);
    default:
      return PieceSprite(type, key, index, false, data);
  }
}

std::shared_ptr<engine::Sprite> GoalSprite(const std::string& key, const DataManager& data) {
  if (key == "CO1") return BoardArt::Entry("BarrierSprite", 4);
  return Candy(key, data);
}

}  // namespace editor_art
