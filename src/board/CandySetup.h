#pragma once
// The rules that give a piece its kind number, special and look when it is set up from the
// piece table, and the look of each special a piece can turn into: pure functions, so every
// table type and special id can be checked without a piece object.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/GameTypes.h"

class CandySetup {
 public:
  // Which picture list the piece's own sprite comes from (None: no sprite of its own).
  enum class Picture { None, Candy, Special, SkillH, SkillV, SkillT, SkillST };

  struct Look {
    std::string key;  // the piece's key after set-up ("G" for a colour bomb)
    int candyType = 0;
    SkillType skillType = SkillType::NONE;
    Picture picture = Picture::Candy;
    int pictureIndex = 0;     // entry of the picture list
    bool ball = false;        // the L special's ball shows (skill_ballObj)
    int ballColour = 0;       // the colour the ball is dressed in
    bool colourBomb = false;  // the colour-bomb visual shows
  };

  // The set-up of a piece of `key` whose "GameObj" "type" is t, with the special id of its
  // level cell (1 row, 2 column, 3 L, 4 T, 7 colour bomb; -1 and every other id none). The
  // kind of types 29 to 34 is the colour t - 28; a key whose "specialtype" (read through
  // `specialtypeOf`, for the key after the special) is "300" counts 46 lower.
  static Look Resolve(std::string_view key, int t, int createSkillId,
                      const std::function<std::string(std::string_view key)>& specialtypeOf);

  // The special of a level cell's special id.
  static SkillType SkillOfCreateId(int createSkillId);

  // The look a piece (its colour in from.candyType) takes when it turns into `skill`; kinds
  // without a look of their own keep `from`'s picture. The special is `skill` in every case.
  static Look LookOfSkill(const Look& from, SkillType skill);

  // Whether a special has a look of its own (H, V, T, L, C_5 and C; the others keep the look).
  static bool HasOwnLook(SkillType skill);

  // The name of a picture list for BoardArt ("" for None).
  static const char* ListName(Picture picture);
};
