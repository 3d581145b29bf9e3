#pragma once
// Shared set-up of the foundation tests: a fresh store in a temporary folder, an empty world,
// fresh singletons and the shared statics back at their start values.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Writes a complete set of the 32 tables (each a description and a header line only, unless
// `tables` gives its text) and "Data/Config" (a valid one unless `config` is given) under
// `root`/Data. A table mapped to "<missing>" is left out.
void WriteTableSet(const std::filesystem::path& root,
                   const std::map<std::string, std::string>& tables = {},
                   const std::string* config = nullptr);

// The path of a fixture file under tests/foundation/data.
std::string Fixture(const std::string& name);
std::string ReadFileText(const std::filesystem::path& path);

// The shared statics of the start-up back at their start values, and fresh singletons.
void ResetFoundationState();

class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A temporary folder of this test (removed afterwards).
  const std::filesystem::path& temp() const { return temp_; }
  // Puts `root` before the default asset roots.
  void UseAssetRoot(const std::filesystem::path& root);
  // Only `root` is searched (no build or source assets).
  void UseOnlyAssetRoot(const std::filesystem::path& root);

 private:
  std::filesystem::path temp_;
};
