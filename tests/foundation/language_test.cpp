// Choosing the language column and setting label texts from the language table.
#include <gtest/gtest.h>

#include <string>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/System.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/TableLookupError.h"

using engine::SystemLanguage;

namespace {

// Each test starts with the language fixture parsed into the DataManager singleton, after the base
// set-up, so lookups run against a fixed table. LoadLanguage picks the column from the stored key
// "DB_language" or the system language and puts it in the static DataManager::Language;
// SetLanguageFont then reads that static on each call to choose the text. The tests of the label
// calls skip the load and assign the static themselves.
class LanguageTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    dm().dDataLanguage = ConfigTable::Parse(ReadFileText(Fixture("Language.txt")), "Data/Language");
  }
  DataManager& dm() { return DataManager::Instance(); }
  // The starting text lets a test tell a label that was left alone from one that was rewritten.
  engine::Text* Label(const std::string& text) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
};

struct Choice {
  const char* stored;  // "DB_language"; "" for none
  SystemLanguage system;
  // Expected DataManager::Language after the load. It also ends the test's name, so it may hold
  // only letters, digits and underscores.
  const char* column;
};

// GoogleTest finds this by argument-dependent lookup when it reports a failing case, so it has to
// stay in the namespace of Choice.
void PrintTo(const Choice& c, std::ostream* os) {
  *os << "stored \"" << c.stored << "\", system " << engine::System::LanguageName(c.system);
}

class LanguageChoiceTest : public LanguageTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(LanguageChoiceTest, StoredLanguageElseSystemLanguageElseEnglish) {
  const Choice& c = GetParam();
  // With no stored name the key stays unwritten, so these cases cover an absent key and not a
  // stored empty string.
  if (*c.stored) dm().SaveDBKey("DB_language", c.stored);
  // The override has to be in place before LoadLanguage, which makes the choice.
  engine::System::SetLanguageOverride(c.system);
  dm().LoadLanguage(nullptr);
  EXPECT_EQ(DataManager::Language, c.column);
  EXPECT_EQ(DataManager::LanguageTp, LanguageType::English);  // not changed by the choice
}

// The cases cover each step of the fallback. Spanish has no column and ends at English, and a bare
// "zh" counts as simplified Chinese.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(Choice{"", engine::System::LanguageFromLocale("es_ES.UTF-8"), "English"},
                      Choice{"", SystemLanguage::ChineseSimplified, "Simplified_Chinese"},
                      Choice{"", engine::System::LanguageFromLocale("zh"), "Simplified_Chinese"},
                      Choice{"", SystemLanguage::ChineseTraditional, "Traditional_Chinese"},
                      Choice{"", SystemLanguage::English, "English"},
                      Choice{"", SystemLanguage::Korean, "Korean"},
                      Choice{"", SystemLanguage::French, "French"},
                      Choice{"", SystemLanguage::Japanese, "Japanese"},
                      Choice{"", SystemLanguage::German, "German"},
                      // The stored language wins; the system language is not consulted.
                      Choice{"Korean", SystemLanguage::German, "Korean"},
                      // A stored name that is no column falls back as an empty one does.
                      Choice{"Klingon", SystemLanguage::French, "French"},
                      Choice{"english", SystemLanguage::Unknown, "English"}),
    [](const ::testing::TestParamInfo<Choice>& info) {
      // Expected columns repeat, so the index keeps the names unique: case 9 becomes
      // "9_stored_Korean".
      return std::to_string(info.index) + "_" + (*info.param.stored ? "stored" : "system") + "_" +
             info.param.column;
    });

TEST_F(LanguageTest, LoadLanguageKeepsTheFontAndRebuildsTheColours) {
  auto font = engine::Font::Default();
  dm().LoadLanguage(font);
  EXPECT_EQ(DataManager::MyTMP_FontAsset, font);
  // This must stop the test on a wrong size, because the lines below index up to entry 9.
  ASSERT_EQ(dm().LanguageColor.size(), 10u);
  EXPECT_FLOAT_EQ(dm().LanguageColor[0].r, 1);
  // The float comparison is tight: 108/255 is about 0.42353 and would not pass for 0.42352.
  EXPECT_FLOAT_EQ(dm().LanguageColor[1].g, 0.42352f);
  EXPECT_FLOAT_EQ(dm().LanguageColor[2].g * 255, 120);
  EXPECT_FLOAT_EQ(dm().LanguageColor[9].r * 255, 162);
  for (const engine::Color& c : dm().LanguageColor) EXPECT_FLOAT_EQ(c.a, 1);
}

TEST_F(LanguageTest, ALaterLoadPutsBackTheStoredLanguage) {
  dm().SaveDBKey("DB_language", "German");
  dm().LoadLanguage(nullptr);
  DataManager::Language = "French";  // as the settings' choice does in memory
  // The second load reads the store again, so a choice that was only assigned in memory is lost.
  dm().LoadLanguage(nullptr);
  EXPECT_EQ(DataManager::Language, "German");
  EXPECT_EQ(engine::Log::TakeLines(), std::vector<std::string>{});
}

TEST_F(LanguageTest, SetLanguageFontMarks) {
  DataManager::Language = "English";
  engine::Text* label = Label("old");
  dm().SetLanguageFont(label, engine::Color::white(), engine::Color::black(), 0, "Marks", "Public");
  EXPECT_EQ(label->text(), "A,B\nC");
  dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, "KeepBR",
                       "Public");
  // The letters BR inside a word are kept; they do not turn into a line break.
  EXPECT_EQ(label->text(), "xBRy");
  dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, "Level", "Public");
  EXPECT_EQ(label->text(), "Level %s");  // the panel fills in the number
  DataManager::Language = "Japanese";
  // The key is passed here as a std::string instead of a literal, and the new language applies
  // without another load.
  dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0,
                       std::string("Hello"), "Public");
  EXPECT_EQ(label->text(), "こんにちは");
}

TEST_F(LanguageTest, SetLanguageFontChangesOnlyTheText) {
  DataManager::Language = "English";
  engine::Text* label = Label("old");
  const engine::Color own{0.2f, 0.3f, 0.4f, 1};
  label->SetColor(own);
  auto font = label->font();
  // The colours and the 0.16 differ from what the label has, so applying one of the colours would
  // show in the checks below.
  dm().SetLanguageFont(label, engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, 0.16f, "Hello",
                       "Public");
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_FLOAT_EQ(label->color().r, own.r);
  EXPECT_FLOAT_EQ(label->color().b, own.b);
  EXPECT_EQ(label->font(), font);
}

TEST_F(LanguageTest, ANullKeyIsSilentAndANullLabelIsLogged) {
  DataManager::Language = "English";
  engine::Text* label = Label("kept");
  // Clearing here leaves only what the calls below write to the log.
  engine::Log::Clear();
  dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, nullptr, "Public");
  EXPECT_EQ(label->text(), "kept");
  EXPECT_TRUE(engine::Log::TakeLines().empty());

  dm().SetLanguageFont(nullptr, engine::Color::white(), engine::Color::white(), 0, "Marks",
                       "Public");
  EXPECT_EQ(engine::Log::TakeLines(), std::vector<std::string>{"   err SetLanguageFont key=Marks"});
}

TEST_F(LanguageTest, UnknownKeysAndColumnsRaise) {
  engine::Text* label = Label("kept");
  DataManager::Language = "English";
  // First a missing key under a valid column, then a valid key under a missing column. The label
  // check at the end shows that a failed lookup leaves the old text.
  EXPECT_THROW(dm().SetLanguageFont(label, {}, {}, 0, "NoSuchKey", "Public"), TableLookupError);
  DataManager::Language = "Klingon";
  EXPECT_THROW(dm().SetLanguageFont(label, {}, {}, 0, "Hello", "Public"), TableLookupError);
  EXPECT_EQ(label->text(), "kept");
}

TEST_F(LanguageTest, WithoutALanguageTableTheStoredNameIsTakenAsItIs) {
  // An empty table has no columns to check the name against, so the stored name is not replaced by
  // the system language.
  dm().dDataLanguage = ConfigTable();
  dm().SaveDBKey("DB_language", "French");
  dm().LoadLanguage(nullptr);
  EXPECT_EQ(DataManager::Language, "French");
}

}  // namespace
