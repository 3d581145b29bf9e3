#pragma once
// Developer mode: the debug and test features of the game (the title scene's test buttons and
// the like). Off by default; on only when the environment variable FRUVELLE_DEVELOPER is "1"
// when the game launches (the driver's --developer sets it). Nothing of it is reachable in
// normal play.

class DeveloperMode {
 public:
  // Reads the environment once; later changes of the variable do not count.
  static void ReadAtLaunch();
  static bool On() { return on_; }
  // The words of the gift-code box's debug commands (CdKeyPanel::GMRun), which run only here.
  static constexpr const char* kWipeWord = "tromp";
  static constexpr const char* kGoldWord = "qaj";
  static constexpr const char* kLivesWord = "gwub";
  static constexpr const char* kLevelsWord = "vukt";

  // Tests switch it directly.
  static void SetForTests(bool on) { on_ = on; }

 private:
  static inline bool on_ = false;
};
