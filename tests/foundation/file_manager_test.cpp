// The level editor's text files: whole-file saves that replace, appends, deletes, the data
// folder as the default folder, and names that would leave the folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/Files.h"
#include "foundation/DataManager.h"
#include "foundation/FileManager.h"

namespace {

namespace fs = std::filesystem;

// Exercises FileManager on real files in a fresh temporary folder, with the engine's data folder
// set to a subfolder of it. The tests write through FileManager and read the bytes back with Read,
// so a fault in saving cannot be hidden by a matching one in loading.
class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-files-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own buffer, and the
    // path may be copied to temp_ only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    engine::Files::SetDataDir((temp_ / "data").string());
  }
  void TearDown() override {
    engine::Files::SetDataDir("");
    // This flag and the data folder are static and outlive the test.
    DataManager::isLocalDataLeve = false;
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(temp_, ec);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  fs::path temp_;
};

TEST_F(FileManagerTest, SavingReplacesTheWholeFile) {
  FileManager& fm = FileManager::Instance();
  const std::string folder = (temp_ / "levels").string();
  std::string error;
  // The folder "levels" does not exist yet; the save has to create it. The second text is shorter
  // than the first, so leftover bytes would show.
  ASSERT_TRUE(fm.SaveUserData("lv1.txt", "first, longer text", folder, true, &error)) << error;
  ASSERT_TRUE(fm.SaveUserData("lv1.txt", "second", folder, true, &error)) << error;
  EXPECT_EQ(Read(temp_ / "levels" / "lv1.txt"), "second");
  // Saving an empty text leaves an empty file; it does not delete it.
  ASSERT_TRUE(fm.SaveUserData("lv1.txt", "", folder, true, &error)) << error;
  EXPECT_TRUE(fs::exists(temp_ / "levels" / "lv1.txt"));
  EXPECT_EQ(Read(temp_ / "levels" / "lv1.txt"), "");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_ / "levels"), fs::directory_iterator()), 1);
}

TEST_F(FileManagerTest, AnEmptyFolderIsTheDataFolder) {
  std::string error;
  ASSERT_TRUE(FileManager::Instance().SaveUserData("note.txt", "x", "", false, &error)) << error;
  EXPECT_EQ(Read(temp_ / "data" / "note.txt"), "x");
}

TEST_F(FileManagerTest, CreateAppendsAndDeleteRemoves) {
  FileManager& fm = FileManager::Instance();
  const std::string folder = temp_.string();
  ASSERT_TRUE(fm.CreateFile(folder, "log.txt", "ab"));
  ASSERT_TRUE(fm.CreateFile(folder, "log.txt", "cd"));
  EXPECT_EQ(Read(temp_ / "log.txt"), "abcd");
  ASSERT_TRUE(fm.DeleteFile(folder, "log.txt"));
  EXPECT_FALSE(fs::exists(temp_ / "log.txt"));
  EXPECT_TRUE(fm.DeleteFile(folder, "log.txt"));  // already gone
}

TEST_F(FileManagerTest, NamesWithAFolderPartAreRefused) {
  FileManager& fm = FileManager::Instance();
  // The backslash is refused too, although it is an ordinary character in POSIX file names.
  for (const char* name : {"../x.txt", "a/b.txt", "..", ".", "", "a\\b"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(fm.SaveUserData(name, "x", temp_.string(), true, &error));
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    EXPECT_FALSE(fm.CreateFile(temp_.string(), name, "x"));
  }
}

TEST_F(FileManagerTest, TheEditorsFolderLiesUnderTheDataFolder) {
  EXPECT_EQ(FileManager::EditorLevelFolder(), (temp_ / "data").string() + "/Resources/Data/level/");
  // Switching the flag drops the "Resources" part of the path; it is read at the call, not cached.
  DataManager::isLocalDataLeve = true;
  EXPECT_EQ(FileManager::EditorLevelFolder(), (temp_ / "data").string() + "/Data/level/");
}

}  // namespace
