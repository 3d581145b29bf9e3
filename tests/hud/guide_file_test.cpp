// The tutorial file reader: the step count, the steps' keys, integers as numbers or decimal
// text, the marks' row order (the first JSON row is the top board row) and every broken file
// answered by one error line naming the file and the step.
#include <gtest/gtest.h>

#include <string>

#include "hud/GuideFile.h"

namespace {

using R = GuideStepRead::Result;

// Gives a step in which every key is present. candy and contr are pasted in as raw JSON, so null
// and arrays go in unquoted and a text value must bring its own quotes. extra lands straight after
// the guideCandy value, so a non-empty one has to start with a comma.
std::string StepJson(const std::string& extra = {}, const std::string& candy = "null",
                     const std::string& contr = "0") {
  return R"({"BtnText": "Next", "sText": "Guide_Lv1_1", "sTextPosX": 10, "sTextPosY": "-20",
             "SpecialUI": "TASK", "isguideCandyContr": )" +
         contr + R"(, "guideCandy": )" + candy + extra + "}";
}

// count and steps are independent, so a file can announce more steps than it holds: File(2, 1)
// says two but contains only Setp1. The keys are spelled "Setp", numbered from 1, and all share
// the same body.
std::string File(int count, int steps, const std::string& step = StepJson()) {
  std::string list;
  for (int i = 1; i <= steps; ++i) {
    // The comma goes before each entry but the first, since a trailing one would make the JSON
    // invalid.
    if (i > 1) list += ",";
    list += "\"Setp" + std::to_string(i) + "\": " + step;
  }
  return "{\"guideListCount\": " + std::to_string(count) + ", \"guideList\": {" + list + "}}";
}

TEST(GuideFile, CountThreeGivesThreeStepsAndFinishesOnTheFourth) {
  const std::string text = File(3, 3);
  for (int step = 1; step <= 3; ++step) {
    GuideStepRead r = ReadGuideStep(text, step, 3, 3, "Data/guide/lv9");
    ASSERT_EQ(r.result, R::Step) << step << ": " << r.error;
    EXPECT_EQ(r.step.BtnText, "Next");
    EXPECT_EQ(r.step.sText, "Guide_Lv1_1");
    EXPECT_EQ(r.step.sTextPosX, 10);
    EXPECT_EQ(r.step.sTextPosY, -20) << "decimal text";
    EXPECT_EQ(r.step.SpecialUI, "TASK");
    EXPECT_TRUE(r.step.GuideObj.empty()) << "null marks";
  }
  // The count decides the end, not the absence of a key: step 4 is past the count of 3, so it
  // finishes. A key absent within the count is an error instead.
  EXPECT_EQ(ReadGuideStep(text, 4, 3, 3, "f").result, R::Finished);
  EXPECT_EQ(ReadGuideFile(text, 3, 3, "f").steps.size(), 3u);
}

TEST(GuideFile, CountZeroFinishesAtOnceAndTheCountMayBeText) {
  EXPECT_EQ(ReadGuideStep(File(0, 0), 1, 3, 3, "f").result, R::Finished);
  // Written by hand because File() emits the count as a bare number.
  const std::string text = R"({"guideListCount": "1", "guideList": {"Setp1": )" + StepJson() + "}}";
  EXPECT_EQ(ReadGuideStep(text, 1, 3, 3, "f").result, R::Step);
  EXPECT_EQ(ReadGuideStep(text, 2, 3, 3, "f").result, R::Finished);
}

TEST(GuideFile, TheFirstJsonRowIsTheTopBoardRow) {
  // Three rows on a three-row board: JSON row k is board row 2 - k.
  const std::string candy = R"([[1, 0, 0], ["0", 0, 0], [0, 0, 3]])";
  // Only the rows are flipped, columns keep their order: the 3 in JSON row 2, column 2 ends up in
  // GuideObj[0][2]. Marks come out as text whether the file had 1 or "0".
  GuideStepRead r = ReadGuideStep(File(1, 1, StepJson({}, candy)), 1, 3, 3, "f");
  ASSERT_EQ(r.result, R::Step) << r.error;
  // The size must hold before the rows are indexed below, hence the assertion that ends the test.
  ASSERT_EQ(r.step.GuideObj.size(), 3u);
  EXPECT_EQ(r.step.GuideObj[2][0], "1") << "top board row";
  EXPECT_EQ(r.step.GuideObj[0][2], "3") << "bottom board row";
  EXPECT_EQ(r.step.GuideObj[1][0], "0");
  // An empty array marks nothing.
  EXPECT_TRUE(ReadGuideStep(File(1, 1, StepJson({}, "[]")), 1, 3, 3, "f").step.GuideObj.empty());
}

TEST(GuideFile, AGuidedStepNeedsTwoNeighbouringCellsMarkedTwo) {
  const std::string pair = R"([[0, 0, 0], [0, 2, 2], [0, 0, 0]])";
  GuideStepRead ok = ReadGuideStep(File(1, 1, StepJson({}, pair, "1")), 1, 3, 3, "f");
  ASSERT_EQ(ok.result, R::Step) << ok.error;
  EXPECT_EQ(ok.step.isguideCandyContr, 1);
  // In turn: two marks in opposite corners, three marks in a row, no cell marked 2, and no marks
  // at all.
  for (const char* bad :
       {R"([[2, 0, 0], [0, 0, 0], [0, 0, 2]])", R"([[2, 2, 2], [0, 0, 0], [0, 0, 0]])",
        R"([[0, 0, 0], [0, 0, 0], [0, 0, 0]])", "null"}) {
    GuideStepRead r = ReadGuideStep(File(1, 1, StepJson({}, bad, "1")), 1, 3, 3, "f");
    EXPECT_EQ(r.result, R::Error) << bad;
  }
  // Not a guided step: any marks will do.
  const std::string three = R"([[2, 2, 2], [0, 0, 0], [0, 0, 0]])";
  // The same three marks are refused above with isguideCandyContr 1, so that flag alone switches
  // the pair rule on.
  EXPECT_EQ(ReadGuideStep(File(1, 1, StepJson({}, three, "0")), 1, 3, 3, "f").result, R::Step);
}

TEST(GuideFile, BrokenFilesGiveOneLineNamingTheFileAndTheStep) {
  const std::string wrongRows = R"([[0, 0, 0], [0, 0, 0]])";
  const std::string wrongWidth = R"([[0, 0], [0, 0], [0, 0]])";
  const std::string fraction = R"([[0, 0, 0], [0, 1.5, 0], [0, 0, 0]])";
  const std::string word = R"([[0, 0, 0], [0, "x", 0], [0, 0, 0]])";
  // fragment is the text the error must contain, and it also selects the step that is read.
  struct Case {
    const char* name;
    std::string text;
    std::string fragment;
  };
  // Each case breaks one thing for a 3 x 3 board. "key missing" stops after sText, so the error is
  // expected to name sTextPosX, the next key in StepJson's order.
  const Case cases[] = {
      {"not JSON", "{\"guideListCount\": 1,", "not valid JSON"},
      {"not an object", "[1]", "not a JSON object"},
      {"no count", R"({"guideList": {}})", "guideListCount"},
      {"count not an integer", R"({"guideListCount": "two", "guideList": {}})", "guideListCount"},
      {"count a fraction", R"({"guideListCount": 1.5, "guideList": {}})", "guideListCount"},
      {"no list", R"({"guideListCount": 1})", "step 1"},
      {"step missing", File(2, 1), "step 2"},
      {"key missing", File(1, 1, R"({"BtnText": "", "sText": ""})"), "sTextPosX"},
      {"position not an integer",
       File(1, 1, R"({"BtnText": "", "sText": "", "sTextPosX": "1e", "sTextPosY": 0,
                     "SpecialUI": "", "isguideCandyContr": 0, "guideCandy": null})"),
       "sTextPosX"},
      {"text not a text", File(1, 1, R"({"BtnText": "", "sText": "", "sTextPosX": 1, "sTextPosY": 0,
                     "SpecialUI": 7, "isguideCandyContr": 0, "guideCandy": null})"),
       "SpecialUI"},
      {"too few rows", File(1, 1, StepJson({}, wrongRows)), "guideCandy"},
      {"too narrow", File(1, 1, StepJson({}, wrongWidth)), "guideCandy"},
      {"a fraction mark", File(1, 1, StepJson({}, fraction)), "guideCandy"},
      {"a word mark", File(1, 1, StepJson({}, word)), "guideCandy"},
  };
  for (const Case& c : cases) {
    // The comparison adds 1 when true, so "step missing" reads step 2 and the other cases read
    // step 1. Reading step 1 there would succeed, as Setp1 is present.
    GuideStepRead r = ReadGuideStep(c.text, 1 + (c.fragment == "step 2"), 3, 3, "Data/guide/lv7");
    EXPECT_EQ(r.result, R::Error) << c.name;
    EXPECT_NE(r.error.find("Data/guide/lv7"), std::string::npos) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.name << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(GuideFile, IntegersAreWholeNumbersOrTheirDecimalText) {
  int v = 0;
  EXPECT_TRUE(GuideInteger("12", v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(GuideInteger("-3", v));
  EXPECT_EQ(v, -3);
  // The whole text has to be a number: "1 " and "1.0" fail despite their leading 1. A minus sign
  // is accepted but a plus is not, and 99999999999 is refused because it exceeds a 32-bit int.
  for (const char* bad : {"", "+1", "1.0", " 1", "1 ", "0x1", "99999999999"})
    EXPECT_FALSE(GuideInteger(bad, v)) << bad;
}

}  // namespace
