/*
 * Works out looks as plain values, with no piece object involved. Resolve starts from the table
 * type and the level cell's special id, picks picture and flags by the special, and then corrects
 * the kind number. LookOfSkill starts from an existing look and overwrites only what the new
 * special changes. Both give a picture list and an entry in it, and ListName turns the list into
 * the name used to fetch the art.
 */
#include "board/CandySetup.h"

#include "level/LevelManager.h"

SkillType CandySetup::SkillOfCreateId(int createSkillId) {
  switch (LevelManager::GetCreateSkillTypeForID(createSkillId)) {
    case CreateSkillType::H_SKILL:
      return SkillType::H_SKILL;
    case CreateSkillType::V_SKILL:
      return SkillType::V_SKILL;
    case CreateSkillType::L_SKILL:
      return SkillType::L_SKILL;
    case CreateSkillType::T_SKILL:
      return SkillType::T_SKILL;
    case CreateSkillType::C_SKILL:
      return SkillType::C_SKILL;
    case CreateSkillType::NONE:
      break;
  }
  return SkillType::NONE;
}

CandySetup::Look CandySetup::Resolve(
    std::string_view key, int t, int createSkillId,
    const std::function<std::string(std::string_view key)>& specialtypeOf) {
  Look look;
  look.key = std::string(key);
  look.candyType = t;
  const SkillType k = SkillOfCreateId(createSkillId);
  look.skillType = k;
  switch (k) {
    case SkillType::NONE:
      // Type 12 takes entry 0 of the special list; the others count from 1, so type 3 shows entry
      // 2 of the candy list.
      look.picture = t == 12 ? Picture::Special : Picture::Candy;
      look.pictureIndex = t == 12 ? 0 : t - 1;
      break;
    case SkillType::H_SKILL:
      look.picture = Picture::SkillH;
      look.pictureIndex = t - 1;
      break;
    case SkillType::V_SKILL:
      look.picture = Picture::SkillV;
      look.pictureIndex = t - 1;
      break;
    case SkillType::T_SKILL:
      look.picture = Picture::SkillT;
      look.pictureIndex = t - 1;
      break;
    case SkillType::L_SKILL:
      look.picture = Picture::None;
      look.ball = true;
      look.ballColour = t;
      break;
    case SkillType::C_SKILL:
      look.picture = Picture::None;
      look.colourBomb = true;
      look.candyType = 100;
      // Changing the key here matters below: the "specialtype" lookup then reads "G", not the key
      // passed in.
      look.key = "G";
      break;
    default:
      break;
  }
  // Only the kind changes, after the picture was chosen: type 31 becomes kind 3 but keeps picture
  // entry 30.
  if (t >= 29 && t <= 34) look.candyType = t - 28;
  // Runs last, on the kind as it stands by now: type 47 becomes 1. An empty specialtypeOf skips
  // the step.
  if (specialtypeOf && specialtypeOf(look.key) == "300") look.candyType -= 46;
  return look;
}

CandySetup::Look CandySetup::LookOfSkill(const Look& from, SkillType skill) {
  Look look = from;
  const int c = from.candyType;
  // Clears both visual flags, so the ball and colour-bomb cases must set theirs after this call.
  auto picture = [&](Picture p, int index) {
    look.picture = p;
    look.pictureIndex = index;
    look.ball = false;
    look.colourBomb = false;
  };
  switch (skill) {
    case SkillType::H_SKILL:
      picture(Picture::SkillH, c - 1);
      break;
    case SkillType::V_SKILL:
      picture(Picture::SkillV, c - 1);
      break;
    case SkillType::T_SKILL:
      picture(Picture::SkillT, c - 1);
      break;
    case SkillType::L_SKILL:
      picture(Picture::None, 0);
      look.ball = true;
      look.ballColour = c;
      break;
    // Takes the key "G" like the colour bomb below, but keeps the piece's colour as its kind
    // instead of 100.
    case SkillType::C_5_SKILL:
      picture(Picture::SkillST, 0);
      look.key = "G";
      break;
    case SkillType::C_SKILL:
      picture(Picture::None, 0);
      look.colourBomb = true;
      look.candyType = 100;
      look.key = "G";
      break;
    default:
      break;  // the look stays
  }
  look.skillType = skill;
  return look;
}

// These cases must stay the same as those LookOfSkill handles; a special added to one belongs in
// the other.
bool CandySetup::HasOwnLook(SkillType skill) {
  switch (skill) {
    case SkillType::H_SKILL:
    case SkillType::V_SKILL:
    case SkillType::T_SKILL:
    case SkillType::L_SKILL:
    case SkillType::C_5_SKILL:
    case SkillType::C_SKILL:
      return true;
    default:
      return false;
  }
}

const char* CandySetup::ListName(Picture picture) {
  switch (picture) {
    case Picture::Candy:
      return "CandySprite";
    case Picture::Special:
      return "SpecialCandySprite";
    case Picture::SkillH:
      return "Skill_H";
    case Picture::SkillV:
      return "Skill_V";
    case Picture::SkillT:
      return "Skill_T";
    case Picture::SkillST:
      return "Skill_ST";
    case Picture::None:
      break;
  }
  return "";
}
