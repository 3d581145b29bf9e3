#pragma once
// The animal shown with a goal ("targetPeople" of a level file). The numbers are the values the
// level file and the editor agree on; the editor's animal id is the value plus 1.

#include <string_view>

enum class SpritePeopleType {
  cow = 0,
  dog = 1,
  elephant = 2,
  leopard = 3,
  penguin = 4,
  hippo = 5,
  eagle = 6,
  crocodile = 7,
  owl = 8,
  sloth = 9,
};

// The declared name ("cow" .. "sloth").
const char* Name(SpritePeopleType v);
// The animal of a name; any name that is not one of the ten reads as cow.
SpritePeopleType SpritePeopleTypeFromName(std::string_view name);
