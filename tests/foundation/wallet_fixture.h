#pragma once
// Set-up shared by the wallet, lives and first-launch tests: the foundation fixture plus fresh
// wallet and level singletons, the clock frozen at a known instant in a known time zone, and
// the lives constants of a started game.

#include <string>

#include "FoundationTest.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"

class WalletTest : public FoundationTest {
 public:
  // 2024-03-15 12:00:00 UTC.
  static constexpr int kNow = 1710504000;

 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    ResetWallet();
    ASSERT_TRUE(engine::Clock::SetTimeZone("UTC"));
    engine::Clock::SetVirtual(kNow);
  }
  void TearDown() override {
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    ResetWallet();
    FoundationTest::TearDown();
  }
  static void ResetWallet() {
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
  }
  // The constants the start-up bookkeeping sets.
  void StartedGame() {
    dm().iLoveMaxAll = 5;
    LevelManager::Instance().ResTime = 1800;
  }
  // Moves the virtual clock on by whole seconds.
  static void Advance(int seconds) {
    engine::Clock::AdvanceVirtualMicros(int64_t(seconds) * 1000000);
  }
  // A "Challenge" table of (id, title key, target) rows, in the loaded tables.
  void UseChallenges(const std::string& rows) {
    dm().dDataChallenge =
        ConfigTable::Parse("challenges\nkey,titlekey,number,\n" + rows, "Data/Challenge");
  }

  static DataManager& dm() { return DataManager::Instance(); }
  static UserManager& user() { return UserManager::Instance(); }
  static int Int(const std::string& key) { return DataManager::Instance().GetDBKey(key, 0); }
  static std::string Text(const std::string& key) {
    return DataManager::Instance().GetDBKey(key, "");
  }
  static void Set(const std::string& key, int value) {
    DataManager::Instance().SaveDBKey(key, value);
  }
};

// The same in the China edition (gems, timed boosters), back to the global edition afterwards.
class ChinaWalletFixture : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    InitGame::isChina = true;
  }
  void TearDown() override {
    InitGame::isChina = false;
    WalletTest::TearDown();
  }
};
