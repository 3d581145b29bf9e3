// The foundation's driver commands: table, table-parse and lang, on a headless boot.
#include <gtest/gtest.h>

#include <string>

#include "FoundationTest.h"
#include "app/Driver.h"
#include "app/DriverFoundationCommands.h"

namespace {

// Boots a headless Driver on a small written table set and checks the JSON answers of the table,
// lang and table-parse commands. SetUp writes the files, fills the options, boots and registers
// the commands, in that order; the tests then send command lines through Run. Failures come back
// as an "error" member of the answer.
class DriverCommandsTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // B stands before A so that sorted output would differ from file order, and Short leaves out
    // its last cell.
    WriteTableSet(temp() / "assets",
                  {{"GameObj", "pieces\nkey,type,remove,\nB,2,N,\nA,1,Y,\nShort,3,"},
                   {"Language", ReadFileText(Fixture("Language.txt"))}});
    DriverOptions options;
    options.dataDir = (temp() / "store").string();
    options.assetRoots = {(temp() / "assets").string()};
    options.language = "French";
    driver_ = std::make_unique<Driver>(options);
    driver_->Boot();
    RegisterFoundationDriverCommands();
  }
  void TearDown() override {
    // The driver goes first, while what the base fixture set up still stands.
    driver_.reset();
    FoundationTest::TearDown();
  }
  Driver::Json Run(const std::string& line) { return driver_->Execute(line); }

  std::unique_ptr<Driver> driver_;
};

TEST_F(DriverCommandsTest, TableGivesRowsAndColumnsInFileOrder) {
  // The first command runs the start scene's first frame, which loads the tables.
  Driver::Json answer = Run("table GameObj");
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer["table"], "Data/GameObj");
  EXPECT_EQ(answer["columns"].dump(), R"(["type","remove"])");
  // A cell the row does not have is left out of "cells", not given as an empty text: Short has no
  // "remove".
  EXPECT_EQ(answer["rows"].dump(), R"([{"key":"B","cells":{"type":"2","remove":"N"}},)"
                                   R"({"key":"A","cells":{"type":"1","remove":"Y"}},)"
                                   R"({"key":"Short","cells":{"type":"3"}}])");
  EXPECT_TRUE(Run("table NoSuchTable").contains("error"));
  EXPECT_TRUE(Run("table").contains("error"));
}

TEST_F(DriverCommandsTest, LangGivesTheShownTextOfTheCurrentLanguage) {
  Driver::Json answer = Run("lang Marks");
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer["language"], "French");  // --lang stands in for the system language
  EXPECT_EQ(answer["text"], "A,B\nC");
  EXPECT_EQ(Run("lang Hello")["text"], "Bonjour");
  EXPECT_TRUE(Run("lang NoSuchKey").contains("error"));
}

TEST_F(DriverCommandsTest, TableParseParsesAFileOrGivesItsError) {
  Driver::Json ok = Run("table-parse " + Fixture("EdgeCases.txt"));
  ASSERT_FALSE(ok.contains("error")) << ok.dump();
  EXPECT_EQ(ok["rows"].size(), 6u);
  // The sixth row has the empty key and is still listed. The next check shows that spaces around a
  // cell's text are kept.
  EXPECT_EQ(ok["rows"][5]["key"], "");
  EXPECT_EQ(ok["rows"][4]["cells"]["a"], " x ");

  Driver::Json bad = Run("table-parse " + Fixture("DuplicateKey.txt"));
  ASSERT_TRUE(bad.contains("error"));
  // The line is given twice, as a number for programs and inside the message for people.
  EXPECT_EQ(bad["line"], 5);
  EXPECT_NE(bad["error"].get<std::string>().find("DuplicateKey.txt line 5"), std::string::npos);
  EXPECT_TRUE(Run("table-parse /no/such/file.txt").contains("error"));
}

}  // namespace
