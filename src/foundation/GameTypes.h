#pragma once
// The identifiers every subsystem shares: piece states and kinds, boosters, board layers,
// level kinds, directions, languages, reward ids, scenes, panels, pop-ups and button kinds.
// Each enum has a Name() giving its declared name (logs print them) and, where the data
// names values by text, a parser.

#include <optional>
#include <string>
#include <string_view>

// A piece's state; only NONE takes part in matching.
enum class CandyState {
  NONE = 0,
  MOVE = 1,
  MOVING = 2,
  MOVEEND = 3,
  DROP = 4,
  CHANGE = 5,
  REMOVE = 6,
  REMOVING = 7,
  REMOVEEND = 8,
  WAIT = 9,
  WAITREMOVE = 10,
};

// Special piece kind, also its priority.
enum class SkillType {
  NONE = 0,
  F_SKILL = 1,
  H_SKILL = 2,
  V_SKILL = 3,
  CROSS_SKILL = 4,
  RANDOM_C_H_V_SKILL = 5,
  METER_SKILL = 6,
  H3_SKILL = 7,
  V3_SKILL = 8,
  L_SKILL = 9,
  T_SKILL = 10,
  CROSS_H3_SKILL = 11,
  T_C_SKILL = 12,
  L_C_SKILL = 13,
  X_5_SKILL = 14,
  C_5_SKILL = 15,
  C_C_SKILL = 16,
  C_SKILL = 17,
};

// The special a level file places on a start piece.
enum class CreateSkillType {
  NONE = -1,
  H_SKILL = 1,
  V_SKILL = 2,
  L_SKILL = 3,
  T_SKILL = 4,
  C_SKILL = 7,
};

// Boosters (5 in-level, 3 pre-level).
enum class Put_SkillType {
  NONE = 0,
  skill_spoon = 1,
  skill_dropper = 2,
  skill_brush = 3,
  skill_xipai = 4,  // shuffle
  skill_cream = 5,
  play1 = 6,
  play2 = 7,
  play3 = 8,
};

// Board layers as goal counters number them.
enum class ObjType { NONE = 0, CANDY = 1, BARRIER = 2, TOP = 3, ICE = 4 };

// The configuration tables that describe the board layers (the key cache's values).
enum class dDataType { dDataGameObj = 0, dDataGameBarrier = 1, dDataIce = 2, dDataGameTop = 3 };

enum class LevelsType { NONE = 0, COMMON = 1, TIGER = 2, WOLF = 3, DIBAN = 4 };

// Up is row + 1, Down row - 1, Left column - 1, Right column + 1.
enum class OrientationType { NONE = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// Display languages; the names are also the language table's column names.
enum class LanguageType {
  Simplified_Chinese = 0,
  English = 1,
  Traditional_Chinese = 2,
  Korean = 3,
  French = 4,
  Japanese = 5,
  German = 6,
};
inline constexpr int kLanguageCount = 7;

// The integer item id shared by every reward table.
using RewardItemType = int;
namespace RewardItem {
inline constexpr RewardItemType Spoon = 1;
inline constexpr RewardItemType Shuffle = 2;
inline constexpr RewardItemType Brush = 3;
inline constexpr RewardItemType Dropper = 4;
inline constexpr RewardItemType Cream = 5;
inline constexpr RewardItemType Gold = 6;  // China gems in the shop's own grant
inline constexpr RewardItemType Lives = 7;
inline constexpr RewardItemType UnlimitedLives = 8;  // count x half an hour
inline constexpr RewardItemType Play1 = 9;
inline constexpr RewardItemType Play2 = 10;
inline constexpr RewardItemType Play3 = 11;
inline constexpr RewardItemType OneLifePack = 12;
inline constexpr RewardItemType FiveLifePack = 13;
inline constexpr RewardItemType OneHourPackIcon = 14;
inline constexpr RewardItemType ChinaGoldIcon = 15;
// "Img/ShowIcon/boosters_icon_" followed by the id; in the China edition item 6 (gems there)
// shows the gem picture.
std::string IconPath(RewardItemType id);
}  // namespace RewardItem

enum class EnumSceneType {
  None = 0,
  StartGame = 1,
  MainScene = 2,
  LevelScene = 3,
  GameScene = 4,
  LevelEditor = 5,
};

// Stack panels of the panel manager `UI`, 0 to 58.
enum class UIPanelType {
  Play = 0,
  Play2,
  Play3,
  Play4,
  Shop,
  Setting,
  SuperSale,
  BuyDaojuLb1,
  BuyDaojuLb2,
  LoveSale,
  Friends,
  Sign,
  BuyGold,
  BuyLives,
  BuySkill,
  Invite,
  FreeDrops,
  Win,
  Lose,
  LoseBuyStep,
  Pause,
  Exit,
  ReadyGo,
  CdKey,
  Lottery,
  Challenge,
  Lives,
  GoogleVideo,
  Message,
  RateUs,
  BuyOneHLibao,
  BuyCoinCarnal,
  TipWin,
  ReadyWin,
  SaleChina,
  WinChina,
  FreeDropsChina,
  SignChina,
  Login,
  BuyChina,
  BeiBao,
  BuyLivesChina,
  CdKey2,
  LoseChina,
  VipRewardChina,
  play7,
  Unlook,
  ReadBuy,
  SugerGift,
  PrivacyPolicy,
  TermsOfService,
  SelectLanguage,
  AwardCatalogue,
  Help,
  Hint,
  GameQuit,
  SpecialAwards,
  Protocol,
  Notice,
};
inline constexpr int kUIPanelTypeCount = 59;

// Pop-ups of the pop-up manager `UIManager`.
enum class EnumUIType {
  None = -1,
  TestOne = 0,
  TestTwo,
  MainSceneUI,
  GameSceneUI,
  LoadingbyIn,
  LoadingbyOut,
  PlayUI,
  LoveSaleUI,
  SuperSaleUI,
  SignUI,
  SignChinaUI,
  FriendsUI,
  InviteUI,
  SendLivesUI,
  SettingUI,
  PauseUI,
  ExitUI,
  UnlookUI,
  LoadFail,
  UpdateTipUI,
  CdKeyUI,
  CdKey2UI,
  ChallengeUI,
  LoseBuyStepUI,
  LoseUI,
  BeiBaoUI,
  BuyLivesChinaUI,
  BuyChinaUI,
  SaleChinaUI,
  LotteryUI,
  BuyGoldUI,
  RateUsUI,
  FreeDropsUI,
  FreeDropsChinaUI,
  GoogleVideoUI,
  VipReward1UI,
  VipReward2UI,
  VipRewardChinaUI,
  BuyLivesUI,
  WinUI,
  GamePanelUI,
  ReadyGoUI,
  ReadBuy,
  ReadyWinUI,
  TipWinUI,
  BuySkillUI,
  LoadingSceneUI,
  LivesUI,
  AskLivesUI,
  MessageUI,
  BuySaleUI,
  BuyDaojuLbUI1,
  BuyDaojuLbUI2,
  FaceBookJoinUI,
  BuyGoldSaleUI,
  GoodRepuationUI,
  BuyGoldActivityUI,
};
inline constexpr int kEnumUITypeCount = 57;  // TestOne .. BuyGoldActivityUI

// How a pop-up appears: POP slides in, STATIC shows in place.
enum class UIType { POP = 0, STATIC = 1 };

// Button kinds: NONE plays the press animation, STATIC none.
enum class BtnType { NONE = 0, STATIC = 1 };

// Declared names.
const char* Name(CandyState v);
const char* Name(SkillType v);
const char* Name(CreateSkillType v);
const char* Name(Put_SkillType v);
const char* Name(ObjType v);
const char* Name(dDataType v);
const char* Name(LevelsType v);
const char* Name(OrientationType v);
const char* Name(LanguageType v);
const char* Name(EnumSceneType v);
const char* Name(UIPanelType v);
const char* Name(EnumUIType v);
const char* Name(UIType v);
const char* Name(BtnType v);

// Parsers from the declared names (exact, case included).
std::optional<LanguageType> ParseLanguageType(std::string_view name);
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);
std::optional<EnumUIType> ParseEnumUIType(std::string_view name);
std::optional<SkillType> ParseSkillType(std::string_view name);

// Board coordinates: grids are indexed [row, column], row 0 at the bottom, columns growing to
// the right. A board record keeps its cell as a pair of floats whose x holds the row and y the
// column.
struct Position {
  float x = 0;  // row
  float y = 0;  // column
  Position() = default;
  Position(float row, float column) : x(row), y(column) {}
  int row() const { return int(x); }
  int column() const { return int(y); }
  bool operator==(const Position&) const = default;
};
