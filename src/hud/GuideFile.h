#pragma once
// The level tutorial file "Data/guide/lv<N>": a JSON object with the step count
// "guideListCount" and the steps under "guideList", keyed "Setp1", "Setp2", ... (so spelled).
// Each step holds "BtnText", "sText", "sTextPosX", "sTextPosY", "SpecialUI",
// "isguideCandyContr" and "guideCandy" (null, [] or board-height rows of board-width cell
// marks, the FIRST row being the TOP board row). Integers may be JSON numbers or their decimal
// text.
//
// ReadGuideStep checks everything the step routine relies on and never throws: a file that is
// not JSON, a missing key, a number that is not an integer, marks of the wrong size, or a
// guided-swap step whose two cells marked 2 are not neighbours, is an error whose message names
// the file and the step.

#include <string>
#include <string_view>
#include <vector>

struct GuideStep {
  std::string BtnText;
  std::string sText;
  int sTextPosX = 0;
  int sTextPosY = 0;
  std::string SpecialUI;
  int isguideCandyContr = 0;
  // [row][column] with row 0 the bottom board row; empty when the step marks no cell. Every
  // value is the decimal text of an integer.
  std::vector<std::vector<std::string>> GuideObj;
};

struct GuideStepRead {
  enum class Result { Step, Finished, Error };
  Result result = Result::Error;
  GuideStep step;     // Result::Step
  std::string error;  // Result::Error: one line naming the file and the step
  int count = 0;      // "guideListCount", when it could be read
};

// The resource path of a level's tutorial file.
std::string GuideFilePath(int level);

// Reads step `step` (from 1) of the tutorial text `text` for a board of `width` x `height`
// cells. Finished when "guideListCount" is below `step`. `file` names the file in errors.
GuideStepRead ReadGuideStep(std::string_view text, int step, int width, int height,
                            std::string_view file);

// Reads every step of a tutorial file (as the game would, one after another); the first error
// stops the reading and is returned in `error`.
struct GuideFileRead {
  std::vector<GuideStep> steps;
  std::string error;
};
GuideFileRead ReadGuideFile(std::string_view text, int width, int height, std::string_view file);

// A cell mark or any integer text: true and the value for an integer written in decimal
// (optional minus sign, digits only).
bool GuideInteger(std::string_view text, int& value);
