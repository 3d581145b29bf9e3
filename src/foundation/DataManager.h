#pragma once
// The central data object of the game: typed access to the player's store, the configuration
// tables and file, the language texts, and the run-time state the subsystems share (constants,
// switches that gate input, the chosen level, and the flags one panel sets for another).
//
// Store access goes straight to engine::Prefs: a missing key reads as the caller's default and
// the read creates nothing; a write is seen by the next read at once. The only player values
// held in memory are the music and sound switches (MusicSwitch, SoundSwitch) and the language
// name (Language), each loaded once and written through on every change (and the highest level
// passed, which UserManager holds).
//
// None of the run-time state is stored: it starts from the values below when the process
// starts and lives until it ends.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/services/Clock.h"
#include "foundation/ConfigTable.h"
#include "foundation/GameTypes.h"
#include "foundation/MoveConfig.h"
#include "ui/Singleton.h"

namespace engine {
class Font;
class GameObject;
class Text;
}  // namespace engine

class DataManager : public Singleton<DataManager> {
 public:
  DataManager();
  ~DataManager() override;

  // ---- the player's store ------------------------------------------------------------------
  int GetDBKey(std::string_view key, int defaultValue);
  std::string GetDBKey(std::string_view key, std::string_view defaultValue);
  std::string GetDBKey(std::string_view key, const char* defaultValue) {
    return GetDBKey(key, std::string_view(defaultValue));
  }
  float GetDBKey(std::string_view key, float defaultValue);
  void SaveDBKey(std::string_view key, int value);
  void SaveDBKey(std::string_view key, std::string_view value);
  void SaveDBKey(std::string_view key, const char* value) {
    SaveDBKey(key, std::string_view(value));
  }
  void SaveDBKey(std::string_view key, float value);

  // ---- configuration tables and file -------------------------------------------------------
  // Loads the configuration file and the 32 tables, in their fixed order, then builds the key
  // cache; once per process (later calls do nothing). A missing or malformed resource throws
  // (TableError naming the resource and line); the tables after it stay unloaded.
  void LocalStaticLoadData();
  // Parses one table: the text resource "Data/" + sName, or `wwwStr` when `bwww` is set
  // (`sPath` is not used).
  ConfigTable LoadData(std::string_view sPath, std::string_view sName, bool bwww,
                       std::string_view wwwStr);
  void IniRunSystemConfig();
  void LoadConfigData();
  // Reads the configuration file's text (what LoadConfigData loads); throws TableError.
  void ParseConfigData(const std::string& text);
  void initKeyCache();

  // The loaded table of a name ("GameObj"), or null when the name is none of the 32.
  const ConfigTable* TableByName(std::string_view name) const;
  // The 32 table names in load order.
  static const std::vector<std::string>& TableNames();

  // ---- language texts ----------------------------------------------------------------------
  // Chooses the language column (stored "DB_language", else the system language, else
  // English) and rebuilds LanguageColor.
  void LoadLanguage(std::shared_ptr<engine::Font> font);
  // Sets the label's text to the text of `key` in the current language, "<BR>" as a line break
  // and "|" as a comma. Colours, outline and font index do not change the label. A missing
  // label is logged; a null key leaves the label as it is.
  void SetLanguageFont(engine::Text* label, engine::Color faceColor, engine::Color outlineColor,
                       float foutline, const char* key, std::string_view FontIndex);
  void SetLanguageFont(engine::Text* label, engine::Color faceColor, engine::Color outlineColor,
                       float foutline, const std::string& key, std::string_view FontIndex) {
    SetLanguageFont(label, faceColor, outlineColor, foutline, key.c_str(), FontIndex);
  }
  // The text of `key` in the current language as SetLanguageFont shows it ("<BR>" a line
  // break, "|" a comma). TableLookupError for a key or language the table lacks.
  std::string LanguageText(std::string_view key) const;
  // Change nothing (panels call them while setting up their labels).
  void AutoSetFont(engine::Text* label);
  void AutoSetAllTextFont(engine::GameObject* object, bool GetHidden, bool Nfilter);
  // The column that a system language selects.
  static std::string SystemLanguageColumn();

  // ---- music and sound switches ------------------------------------------------------------
  // Reads "MusicSwitch" and "SoundSwitch" once per process (1 off, 0 on).
  void loadSoundSetting();
  void SaveSoundSetting(bool music, bool sound);

  // ---- lives timer -------------------------------------------------------------------------
  // Reads "iPowerTimeDKey" into iPowerTime (storing 0 when it reads 0).
  void LoadPowerTime();
  // The same Unix time as Util::GetTimeStamp and Util::GetNowTime.
  std::string GetTimeStamp() const;
  int GetAudioNowTime() const;
  // The seconds from 1970-01-01 00:00:00 UTC, taken as a local time of this device, to the
  // given local date and time, milliseconds dropped (so a moment of the same UTC offset as
  // 1970-01-01 gives its Unix time).
  int DateTimeToStamp(const engine::Clock::LocalTime& when) const;

  // ---- challenges, board cells, small routines ---------------------------------------------
  // Counts progress of the daily challenges in the three slots, or (reset) stores 0 for the
  // challenge `id`.
  void SetChallenge(std::string_view stitlekey, int count, bool reset, int id);
  int getChallenge(std::string_view stitlekey, int id);
  // (CandySzie x col, CandySzie x row, 0): the local position of a board cell.
  engine::Vector3 GetPositionByRowCol(int row, int col) const;
  // Hides the object's renderer, waits t seconds (one frame for 0) and shows it again. The
  // caller starts the routine.
  engine::Routine WaitTime(engine::GameObject* object, float t);
  // The analytics sink: does nothing.
  void GAEvent(std::string_view event);
  void GAEventLevelStatus(int status, std::string_view level);
  // Local notification planning: does nothing.
  void ClearPush();
  void ClearOldPush();
  void InsPush(int id, const engine::Clock::LocalTime& when);
  void TestDeletePush();

  // ---- constants and limits ----------------------------------------------------------------
  static inline int iLevelMax = 637;
  static inline int iMapSize = 50;
  static inline float CandySzie = 0.76f;
  static inline float btnAnimationTime = 0.2f;
  int iLoveMaxAll = 30;  // 5 after start-up

  // ---- global switches ---------------------------------------------------------------------
  static inline bool bClick = true;
  static inline bool bSkillIng = false;
  bool bplayGameSkill = false;
  bool b_isGoolge = true;
  bool b_isIOS = false;
  static inline bool isPlayDebug = false;
  static inline bool isLocalDataLeve = false;
  static inline bool isrNetData = false;
  static inline bool isShowAD = false;
  static inline int RunSystem = 0;
  static inline bool isLocalPackage = true;
  bool isLoad = true;
  bool bRemindSwitch = true;

  // ---- level choice, replay and scenes -----------------------------------------------------
  static inline int iSelectNowLv = 1;
  static inline bool isreplay = false;
  bool bReplay = false;
  int iReplay = 1;
  bool bOpenReplay = false;
  EnumSceneType ChangeSceneType = EnumSceneType::None;
  bool IsLoadLevel = false;
  // The level file the level editor saved for save-and-play, and its level number: loads of
  // that level read it instead of the level's resource until the map or the title opens.
  static inline std::string editorPlayFile;
  static inline int editorPlayLevel = 0;
  static inline int LoadingSceneImageIndex = 0;
  std::vector<std::string> level1, level2, level3, level4, level5, level6, level7, level8, level9;

  // ---- in-level boosters -------------------------------------------------------------------
  bool bSelectPlaySkill1 = false, bSelectPlaySkill2 = false, bSelectPlaySkill3 = false;
  bool bRetrySkill1 = false, bRetrySkill2 = false, bRetryAdd2Skill = false;
  int SkillRow = -1, SkillCol = -1;
  Put_SkillType OpenBuySkillSwitchIconType = Put_SkillType::NONE;
  static inline bool isPanda = false;
  static inline bool NowPanda = false;
  static inline int iPandaCount = 0;
  bool bLoseTip = false;
  int iLoseTipCount1 = 1;
  std::string iLoseTipCount2 = "A";

  // ---- pop-up flow -------------------------------------------------------------------------
  bool bLevelMoveing = false;
  bool bLevelMoveing2 = false;
  bool bGameingOpenUI = false;
  bool OpenUILive_Money = false;
  bool bOpenChallenge = false;
  bool bOpenChallengeOpen = false;
  bool bHaoPin = false;
  bool b_openGoolgeVideo = true;
  bool bBuyLivesUI = false;
  bool bOpenSign = false;
  bool bCloseFB = false;
  bool bOpenExitUI = false;
  bool bOpenShopUI = false;
  int FreeDropsID = 0;
  int FreeDropsCount = 0;
  bool bFreeDrops = false;
  bool bLoseOpenSale = false, bLoseOpenSaleReplay = false;
  bool IsSignTan = false;
  static inline bool rate = false;
  static inline bool isLook = false;
  int InToCount = 0;
  bool isOpenSign = false;
  bool bFirstLoginMap = true;
  int iClickRewardBtnLVID = 0;
  int NoticePattern = 1;
  bool isBuyStep = false;
  bool bRateUsUIOpen = false;
  static inline std::string FacebookAskString = "i'm out of lives,can you please send me one?";

  // ---- purchases ---------------------------------------------------------------------------
  int BuySkillId = 0, BuySkillIndex = 0, BuySkillCount = 0, BuySkillMoney = 0;
  bool bBuySkillType = false;
  std::string BuySkillName, BuySkillIntro;
  std::map<std::string, std::string> CommodityPricesDic;
  // False ("null") until the store has reported its prices once (CommodityPricesSave).
  bool CommodityPricesKnown = false;
  bool bBuyok = false;
  bool bvip = false;

  // ---- statistics counters for interstitials (not stored) ----------------------------------
  int winCount = 0;
  int loseCount = 0;
  int exitCount = 0;
  int LoseBuyStepCount = 0;
  int levelLoseCount = 0;
  int lastLoginTime = 0;

  // ---- sale offers -------------------------------------------------------------------------
  int iSaleKey = 0;
  bool iSaleKeyOpenPlay = false;
  int iSelectBuyChinaType = 2;
  bool bvipcn = false;
  bool bCloseSale = false;
  bool OpenVipTemp = false;
  bool OpenSaleChina = false;
  bool OpenSaleChinaAndPlay = false;
  int icloseOpenID = 0;

  // ---- loaded data -------------------------------------------------------------------------
  ConfigTable dDataBuyGold, dDataLevel1, dDataLevel1_1, dDataLevel2, dDataLevel2_1,
      dDataBuyDaojuChina, dDataBuyDaojuGoogle, dDataLevelSelect, dDataGameSub, dDataLanguage,
      dDataGameObj, dDataAudio, dDataGameTop, dDataGameBarrier, dDataGamePush, dDataPayGold,
      dDataPayGoldChina, dDataActivity, dDataGameTransfer, dDataIce, dDataSkill, dDataMapBtnConf,
      dDatazhuanpan, dDataWinStartReward, dDatazhuanpanMoney, dDataChallenge, dDataSign,
      dDataSignchina, dDataVipDay, dDataGameGuide, dDataTreasureBox, dDataAwardCatalogue;
  // Piece key -> the board-object table that holds it.
  ConfigTable::TextMap<dDataType> htDataCache;
  MoveConfig Config;
  std::unique_ptr<nlohmann::ordered_json> dJsonData;  // the parsed "Data/Config"

  // Language: the column in use ("" until LoadLanguage), the type that picks the start-up
  // font, the font handed to the last LoadLanguage, and the shared text colours.
  static inline std::string Language;
  static inline LanguageType LanguageTp = LanguageType::English;
  static inline std::shared_ptr<engine::Font> MyTMP_FontAsset;
  std::vector<engine::Color> LanguageColor;

  // Music and sound switches (true when on) and whether they still have to be read.
  bool MusicSwitch = true;
  bool SoundSwitch = true;
  bool bloadSoundSetting = true;

  // The older lives time value read at start-up.
  int iPowerTime = 0;

  // ---- fields without effect on behaviour --------------------------------------------------
  int iSkillID = 1;
  std::string umengKey;
  std::string ChannelId = "App Store";
  std::string MACCODE;
  std::string GooglePlayURL = "https://play.google.com/store/apps/details?id=com.fruvelle.game";
  std::string AppStoreURL = "https://apps.apple.com/app/fruvelle";
  std::string AppStoreReviewURL = "https://apps.apple.com/app/fruvelle?action=write-review";
  std::string AppIconURL = "https://fruvelle.example/icon.png";
  bool SuperSale = false, bUI1 = false, bUI2 = false;
  bool one = true;
  std::vector<std::string> FacebookFriendList;
  std::string FacebookLoginLog;
  bool badrewardadd3 = false;
  int OpenSugerGiftNumber = 0;
  bool fhshipei = false;
  bool bRetry = false;
  bool b_isOpenCDK = true;
  bool bBuyPlaySkill = false;
  int iiCloseOpenLove = 0;
  bool bOpenPlayUI = false;
  int HoudongCount1 = 0, HoudongCount2 = 0, HoudongCount3 = 0, HoudongCount4 = 0, HoudongCount5 = 0,
      HoudongCount6 = 0;
  int BuyRewardSKillID = 1;
  int skill_spoonGold = 25, skill_dropperGold = 50, skill_brushGold = 75;
  bool payLoadingShow = false;
  ConfigTable dDataUserLvInfo;
  bool XingHuoDong = false;
  float fSpriteYResolution = 0, fSpriteXResolution = 0, fSpriteYResolution_Y = 0,
        fSpriteXResolution_X = 0;
  float baseScale = 0.86f, NowScale = 0.86f;
  std::string appDBPath;
  float fResolutionScale = 1, _mScale = 1;
  int iAdHight = 100;
  int iImg_buttom_y = -80;
  bool bChange_BG_Music = false;
  bool bFacebookSend = false;
  static constexpr const char* path = "Data/";
  static constexpr int LevelPower = 1;
  std::string Net_Address;  // development download modes only; empty
  std::string FacebookSendString = "help your friends by sending them lives.";
  std::string FacebookRequestIdAsk = "fruvelle_ask_life";
  std::string FacebookRequestIdSend = "fruvelle_send_life";

 private:
  ConfigTable* TableField(size_t index);
};
