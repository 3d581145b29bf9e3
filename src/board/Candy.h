#pragma once
// The record of one piece, made anew each time a piece object is set up (CandyObj owns it).
// The flags serve the moves, the removal and the removal step; each field's meaning is given
// with the code that sets it.

#include <string>

#include "foundation/GameTypes.h"

struct Candy {
  std::string Key;      // "GameObj" row key
  ::Position Position;  // x row, y column
  std::string Effect;   // not used
  bool bshuffle = false;
  int CandyType = 0;  // 1..6 the colours, 100 a colour bomb without a colour, else the kind
  CandyState State = CandyState::NONE;
  SkillType skillType = SkillType::NONE;
  bool isCheck = false;
  bool isProtect = false;  // kept out of matches and blasts until the end of the next tick
  bool isUseSkill = true;  // the special fires when the piece is removed
  int index = 0;
  bool PlayMoveEndAnim = true;  // the next landing plays the landing animation
  bool isShake = false;         // the landing animation runs
  float RemoveIndex = 0;        // removal stagger, in steps of 0.05 s
  bool isRemoveMove = false;
  bool bCandyOrientation = false;
  SkillType nowSkillType = SkillType::NONE;
  bool isSelect = false;
  bool isSkillRemove = false;
  bool isSkillRemoveC = false;
  bool bmergeScore = false;
  int imergeScore = 0;
  bool isPostMergeCandy = false;
  float Destroy_Drop_Time = 0;
  int iDropCount = 0;  // fall counter 1..3
  bool binclinedDrop = false;
  bool isCanTouchMove = true;
  bool isChangeC = false;
  bool isSelectC = false;
  bool isChangToSkillByC = false;
  bool islaying = false;
};
