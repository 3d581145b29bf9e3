// The tutorial file reader on a 9 x 9 board: every step is read as the game reads them, one
// after another. A bad file gives one error naming the file (and the step, once the steps are
// reached) and never throws; a good step has marks of the board's size or none, and a guided
// swap has exactly two neighbouring cells marked 2.
#include <cstdlib>

#include "FuzzSupport.h"
#include "hud/GuideFile.h"

namespace {

constexpr int kWidth = 9, kHeight = 9;

void CheckStep(const GuideStep& s) {
  if (s.GuideObj.empty()) return;
  fuzz::Expect(s.GuideObj.size() == size_t(kHeight), "marks without a row per board row");
  int marked = 0;
  for (const auto& row : s.GuideObj) {
    fuzz::Expect(row.size() == size_t(kWidth), "a row of marks without a cell per column");
    for (const std::string& cell : row) {
      int value = 0;
      fuzz::Expect(GuideInteger(cell, value), "a mark that is not an integer's text: " + cell);
      marked += cell == "2";
    }
  }
  if (s.isguideCandyContr == 1) fuzz::Expect(marked == 2, "a guided swap without two cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string_view text = fuzz::Text(data, size);
  const GuideFileRead file = ReadGuideFile(text, kWidth, kHeight, "Data/guide/fuzz");
  if (!file.error.empty())
    fuzz::Expect(file.error.rfind("tutorial Data/guide/fuzz", 0) == 0,
                 "the error does not name the file: " + file.error);
  for (const GuideStep& s : file.steps) CheckStep(s);
  // One step on its own, as the step routine asks for it.
  const int step = size ? 1 + data[0] % 4 : 1;
  const GuideStepRead one = ReadGuideStep(text, step, kWidth, kHeight, "Data/guide/fuzz");
  switch (one.result) {
    case GuideStepRead::Result::Step:
      CheckStep(one.step);
      fuzz::Expect(one.count >= step, "a step read past the step count");
      break;
    case GuideStepRead::Result::Finished:
      fuzz::Expect(one.count < step, "finished before the step count");
      break;
    case GuideStepRead::Result::Error:
      fuzz::Expect(!one.error.empty() && one.error.find('\n') == std::string::npos,
                   "an error that is not one line");
      break;
  }
  fuzz::DropLog();
  return 0;
}
