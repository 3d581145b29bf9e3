/*
 * Turns the game's enums into text and some of them back. Every Name overload is a switch that
 * returns the enumerator's own spelling as a string literal, and the enum type of the argument
 * picks the overload. The Parse functions hold no spellings of their own: each walks a list of its
 * enum's values and compares the text with Name, so both directions agree. RewardItem::IconPath
 * stands apart, as its result also depends on the run setting InitGame::isChina. The checks at the
 * end stop the build when certain panel numbers shift.
 */
#include "foundation/GameTypes.h"

#include <string>

#include "foundation/InitGame.h"

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when CandyState gains a value; a default would silence it. The returned pointer refers to
// static storage: callers may keep it and must not free it.
const char* Name(CandyState v) {
  switch (v) {
    case CandyState::NONE:
      return "NONE";
    case CandyState::MOVE:
      return "MOVE";
    case CandyState::MOVING:
      return "MOVING";
    case CandyState::MOVEEND:
      return "MOVEEND";
    case CandyState::DROP:
      return "DROP";
    case CandyState::CHANGE:
      return "CHANGE";
    case CandyState::REMOVE:
      return "REMOVE";
    case CandyState::REMOVING:
      return "REMOVING";
    case CandyState::REMOVEEND:
      return "REMOVEEND";
    case CandyState::WAIT:
      return "WAIT";
    case CandyState::WAITREMOVE:
      return "WAITREMOVE";
  }
  // Reached only by a number that matches no case, for example one cast from an int. The result is
  // an empty string and not null, so it can go straight into a std::string or a log line.
  return "";
}

// The spellings overlap with CreateSkillType: NONE, H_SKILL, V_SKILL, L_SKILL, T_SKILL and C_SKILL
// occur in both, so a logged name alone does not tell which enum it came from. ParseSkillType
// reads these strings back; a changed spelling here also changes the text it accepts.
const char* Name(SkillType v) {
  switch (v) {
    case SkillType::NONE:
      return "NONE";
    case SkillType::F_SKILL:
      return "F_SKILL";
    case SkillType::H_SKILL:
      return "H_SKILL";
    case SkillType::V_SKILL:
      return "V_SKILL";
    case SkillType::CROSS_SKILL:
      return "CROSS_SKILL";
    case SkillType::RANDOM_C_H_V_SKILL:
      return "RANDOM_C_H_V_SKILL";
    case SkillType::METER_SKILL:
      return "METER_SKILL";
    case SkillType::H3_SKILL:
      return "H3_SKILL";
    case SkillType::V3_SKILL:
      return "V3_SKILL";
    case SkillType::L_SKILL:
      return "L_SKILL";
    case SkillType::T_SKILL:
      return "T_SKILL";
    case SkillType::CROSS_H3_SKILL:
      return "CROSS_H3_SKILL";
    case SkillType::T_C_SKILL:
      return "T_C_SKILL";
    case SkillType::L_C_SKILL:
      return "L_C_SKILL";
    case SkillType::X_5_SKILL:
      return "X_5_SKILL";
    case SkillType::C_5_SKILL:
      return "C_5_SKILL";
    case SkillType::C_C_SKILL:
      return "C_C_SKILL";
    case SkillType::C_SKILL:
      return "C_SKILL";
  }
  return "";
}

// There is no Parse function for this enum. ParseSkillType accepts each of these six words but
// returns a SkillType, so its result must not be cast to CreateSkillType without comparing the
// numbers of both.
const char* Name(CreateSkillType v) {
  switch (v) {
    case CreateSkillType::NONE:
      return "NONE";
    case CreateSkillType::H_SKILL:
      return "H_SKILL";
    case CreateSkillType::V_SKILL:
      return "V_SKILL";
    case CreateSkillType::L_SKILL:
      return "L_SKILL";
    case CreateSkillType::T_SKILL:
      return "T_SKILL";
    case CreateSkillType::C_SKILL:
      return "C_SKILL";
  }
  return "";
}

// The five names with the prefix skill_ equal store keys that GameController::GetSkillCount reads.
// The last three do not: the store key is "skill_play1" where this returns "play1". The result can
// therefore not serve as a store key for every booster.
const char* Name(Put_SkillType v) {
  switch (v) {
    case Put_SkillType::NONE:
      return "NONE";
    case Put_SkillType::skill_spoon:
      return "skill_spoon";
    case Put_SkillType::skill_dropper:
      return "skill_dropper";
    case Put_SkillType::skill_brush:
      return "skill_brush";
    case Put_SkillType::skill_xipai:
      return "skill_xipai";
    case Put_SkillType::skill_cream:
      return "skill_cream";
    case Put_SkillType::play1:
      return "play1";
    case Put_SkillType::play2:
      return "play2";
    case Put_SkillType::play3:
      return "play3";
  }
  return "";
}

const char* Name(ObjType v) {
  switch (v) {
    case ObjType::NONE:
      return "NONE";
    case ObjType::CANDY:
      return "CANDY";
    case ObjType::BARRIER:
      return "BARRIER";
    case ObjType::TOP:
      return "TOP";
    case ObjType::ICE:
      return "ICE";
  }
  return "";
}

// Unlike ObjType, this enum has no case for "nothing". The ice case also comes before the top case
// here, while ObjType has TOP before ICE; the place of a case says nothing about its number, so do
// not convert between the two by position.
const char* Name(dDataType v) {
  switch (v) {
    case dDataType::dDataGameObj:
      return "dDataGameObj";
    case dDataType::dDataGameBarrier:
      return "dDataGameBarrier";
    case dDataType::dDataIce:
      return "dDataIce";
    case dDataType::dDataGameTop:
      return "dDataGameTop";
  }
  return "";
}

// NONE yields the word "NONE", so testing the result for emptiness does not detect an unset level
// type.
const char* Name(LevelsType v) {
  switch (v) {
    case LevelsType::NONE:
      return "NONE";
    case LevelsType::COMMON:
      return "COMMON";
    case LevelsType::TIGER:
      return "TIGER";
    case LevelsType::WOLF:
      return "WOLF";
    case LevelsType::DIBAN:
      return "DIBAN";
  }
  return "";
}

// "NONE" is in capitals while the four directions are not; text compared with these names must
// keep that mixture.
const char* Name(OrientationType v) {
  switch (v) {
    case OrientationType::NONE:
      return "NONE";
    case OrientationType::Up:
      return "Up";
    case OrientationType::Down:
      return "Down";
    case OrientationType::Left:
      return "Left";
    case OrientationType::Right:
      return "Right";
  }
  return "";
}

// ParseLanguageType matches against these strings, so the underscore is part of the word:
// "Traditional_Chinese" is read back, "Traditional Chinese" is not. The names serve as
// identifiers; the fonts in GameControllerStart are chosen by the enum's number.
const char* Name(LanguageType v) {
  switch (v) {
    case LanguageType::Simplified_Chinese:
      return "Simplified_Chinese";
    case LanguageType::English:
      return "English";
    case LanguageType::Traditional_Chinese:
      return "Traditional_Chinese";
    case LanguageType::Korean:
      return "Korean";
    case LanguageType::French:
      return "French";
    case LanguageType::Japanese:
      return "Japanese";
    case LanguageType::German:
      return "German";
  }
  return "";
}

// The empty entry is spelled "None" here and in EnumUIType, but "NONE" in the enums above that
// have one, so a single string comparison cannot cover both.
const char* Name(EnumSceneType v) {
  switch (v) {
    case EnumSceneType::None:
      return "None";
    case EnumSceneType::StartGame:
      return "StartGame";
    case EnumSceneType::MainScene:
      return "MainScene";
    case EnumSceneType::LevelScene:
      return "LevelScene";
    case EnumSceneType::GameScene:
      return "GameScene";
    case EnumSceneType::LevelEditor:
      return "LevelEditor";
  }
  return "";
}

// These are the words ParseUIPanelType accepts, unusual ones included. "Unlook", "SugerGift" and
// "BuyCoinCarnal" must stay as they are, or text that holds the present form is no longer
// recognised.
const char* Name(UIPanelType v) {
  switch (v) {
    case UIPanelType::Play:
      return "Play";
    case UIPanelType::Play2:
      return "Play2";
    case UIPanelType::Play3:
      return "Play3";
    case UIPanelType::Play4:
      return "Play4";
    case UIPanelType::Shop:
      return "Shop";
    case UIPanelType::Setting:
      return "Setting";
    case UIPanelType::SuperSale:
      return "SuperSale";
    case UIPanelType::BuyDaojuLb1:
      return "BuyDaojuLb1";
    case UIPanelType::BuyDaojuLb2:
      return "BuyDaojuLb2";
    case UIPanelType::LoveSale:
      return "LoveSale";
    case UIPanelType::Friends:
      return "Friends";
    case UIPanelType::Sign:
      return "Sign";
    case UIPanelType::BuyGold:
      return "BuyGold";
    case UIPanelType::BuyLives:
      return "BuyLives";
    case UIPanelType::BuySkill:
      return "BuySkill";
    case UIPanelType::Invite:
      return "Invite";
    case UIPanelType::FreeDrops:
      return "FreeDrops";
    case UIPanelType::Win:
      return "Win";
    case UIPanelType::Lose:
      return "Lose";
    case UIPanelType::LoseBuyStep:
      return "LoseBuyStep";
    case UIPanelType::Pause:
      return "Pause";
    case UIPanelType::Exit:
      return "Exit";
    case UIPanelType::ReadyGo:
      return "ReadyGo";
    case UIPanelType::CdKey:
      return "CdKey";
    case UIPanelType::Lottery:
      return "Lottery";
    case UIPanelType::Challenge:
      return "Challenge";
    case UIPanelType::Lives:
      return "Lives";
    case UIPanelType::GoogleVideo:
      return "GoogleVideo";
    case UIPanelType::Message:
      return "Message";
    case UIPanelType::RateUs:
      return "RateUs";
    case UIPanelType::BuyOneHLibao:
      return "BuyOneHLibao";
    case UIPanelType::BuyCoinCarnal:
      return "BuyCoinCarnal";
    case UIPanelType::TipWin:
      return "TipWin";
    case UIPanelType::ReadyWin:
      return "ReadyWin";
    case UIPanelType::SaleChina:
      return "SaleChina";
    case UIPanelType::WinChina:
      return "WinChina";
    case UIPanelType::FreeDropsChina:
      return "FreeDropsChina";
    case UIPanelType::SignChina:
      return "SignChina";
    case UIPanelType::Login:
      return "Login";
    case UIPanelType::BuyChina:
      return "BuyChina";
    case UIPanelType::BeiBao:
      return "BeiBao";
    case UIPanelType::BuyLivesChina:
      return "BuyLivesChina";
    case UIPanelType::CdKey2:
      return "CdKey2";
    case UIPanelType::LoseChina:
      return "LoseChina";
    case UIPanelType::VipRewardChina:
      return "VipRewardChina";
    // The only panel name that starts with a small letter. "play7" parses and "Play7" gives
    // nullopt, although "Play2" to "Play4" need the capital.
    case UIPanelType::play7:
      return "play7";
    case UIPanelType::Unlook:
      return "Unlook";
    // EnumUIType has the same word, so "ReadBuy" parses both as a panel and as a UI type. The
    // Parse function the caller picks decides which one comes back.
    case UIPanelType::ReadBuy:
      return "ReadBuy";
    case UIPanelType::SugerGift:
      return "SugerGift";
    case UIPanelType::PrivacyPolicy:
      return "PrivacyPolicy";
    case UIPanelType::TermsOfService:
      return "TermsOfService";
    case UIPanelType::SelectLanguage:
      return "SelectLanguage";
    case UIPanelType::AwardCatalogue:
      return "AwardCatalogue";
    case UIPanelType::Help:
      return "Help";
    case UIPanelType::Hint:
      return "Hint";
    case UIPanelType::GameQuit:
      return "GameQuit";
    case UIPanelType::SpecialAwards:
      return "SpecialAwards";
    case UIPanelType::Protocol:
      return "Protocol";
    case UIPanelType::Notice:
      return "Notice";
  }
  return "";
}

// The ending "UI" is common here but not a rule: "LoadFail", "ReadBuy", "LoadingbyIn" and
// "TestOne" go without it. Code that needs the UI type of a panel must map the two values and not
// build one name from the other.
const char* Name(EnumUIType v) {
  switch (v) {
    case EnumUIType::None:
      return "None";
    case EnumUIType::TestOne:
      return "TestOne";
    case EnumUIType::TestTwo:
      return "TestTwo";
    case EnumUIType::MainSceneUI:
      return "MainSceneUI";
    case EnumUIType::GameSceneUI:
      return "GameSceneUI";
    case EnumUIType::LoadingbyIn:
      return "LoadingbyIn";
    case EnumUIType::LoadingbyOut:
      return "LoadingbyOut";
    case EnumUIType::PlayUI:
      return "PlayUI";
    case EnumUIType::LoveSaleUI:
      return "LoveSaleUI";
    case EnumUIType::SuperSaleUI:
      return "SuperSaleUI";
    case EnumUIType::SignUI:
      return "SignUI";
    case EnumUIType::SignChinaUI:
      return "SignChinaUI";
    case EnumUIType::FriendsUI:
      return "FriendsUI";
    case EnumUIType::InviteUI:
      return "InviteUI";
    case EnumUIType::SendLivesUI:
      return "SendLivesUI";
    case EnumUIType::SettingUI:
      return "SettingUI";
    case EnumUIType::PauseUI:
      return "PauseUI";
    case EnumUIType::ExitUI:
      return "ExitUI";
    case EnumUIType::UnlookUI:
      return "UnlookUI";
    case EnumUIType::LoadFail:
      return "LoadFail";
    case EnumUIType::UpdateTipUI:
      return "UpdateTipUI";
    case EnumUIType::CdKeyUI:
      return "CdKeyUI";
    case EnumUIType::CdKey2UI:
      return "CdKey2UI";
    case EnumUIType::ChallengeUI:
      return "ChallengeUI";
    case EnumUIType::LoseBuyStepUI:
      return "LoseBuyStepUI";
    case EnumUIType::LoseUI:
      return "LoseUI";
    case EnumUIType::BeiBaoUI:
      return "BeiBaoUI";
    case EnumUIType::BuyLivesChinaUI:
      return "BuyLivesChinaUI";
    case EnumUIType::BuyChinaUI:
      return "BuyChinaUI";
    case EnumUIType::SaleChinaUI:
      return "SaleChinaUI";
    case EnumUIType::LotteryUI:
      return "LotteryUI";
    case EnumUIType::BuyGoldUI:
      return "BuyGoldUI";
    case EnumUIType::RateUsUI:
      return "RateUsUI";
    case EnumUIType::FreeDropsUI:
      return "FreeDropsUI";
    case EnumUIType::FreeDropsChinaUI:
      return "FreeDropsChinaUI";
    case EnumUIType::GoogleVideoUI:
      return "GoogleVideoUI";
    case EnumUIType::VipReward1UI:
      return "VipReward1UI";
    case EnumUIType::VipReward2UI:
      return "VipReward2UI";
    case EnumUIType::VipRewardChinaUI:
      return "VipRewardChinaUI";
    case EnumUIType::BuyLivesUI:
      return "BuyLivesUI";
    case EnumUIType::WinUI:
      return "WinUI";
    case EnumUIType::GamePanelUI:
      return "GamePanelUI";
    case EnumUIType::ReadyGoUI:
      return "ReadyGoUI";
    case EnumUIType::ReadBuy:
      return "ReadBuy";
    case EnumUIType::ReadyWinUI:
      return "ReadyWinUI";
    case EnumUIType::TipWinUI:
      return "TipWinUI";
    case EnumUIType::BuySkillUI:
      return "BuySkillUI";
    case EnumUIType::LoadingSceneUI:
      return "LoadingSceneUI";
    case EnumUIType::LivesUI:
      return "LivesUI";
    case EnumUIType::AskLivesUI:
      return "AskLivesUI";
    case EnumUIType::MessageUI:
      return "MessageUI";
    case EnumUIType::BuySaleUI:
      return "BuySaleUI";
    // The digit follows the suffix here, while CdKey2UI has it before. Adding "UI" to the panel
    // name "BuyDaojuLb1" gives "BuyDaojuLb1UI", which ParseEnumUIType rejects.
    case EnumUIType::BuyDaojuLbUI1:
      return "BuyDaojuLbUI1";
    case EnumUIType::BuyDaojuLbUI2:
      return "BuyDaojuLbUI2";
    case EnumUIType::FaceBookJoinUI:
      return "FaceBookJoinUI";
    case EnumUIType::BuyGoldSaleUI:
      return "BuyGoldSaleUI";
    case EnumUIType::GoodRepuationUI:
      return "GoodRepuationUI";
    case EnumUIType::BuyGoldActivityUI:
      return "BuyGoldActivityUI";
  }
  return "";
}

// UIType::STATIC and BtnType::STATIC return equal text, so a log line that prints either should
// also say which kind of value it is.
const char* Name(UIType v) {
  switch (v) {
    case UIType::POP:
      return "POP";
    case UIType::STATIC:
      return "STATIC";
  }
  return "";
}

const char* Name(BtnType v) {
  switch (v) {
    case BtnType::NONE:
      return "NONE";
    case BtnType::STATIC:
      return "STATIC";
  }
  return "";
}

// Searches the listed values in turn. The comparison is exact in length and case: "German" gives
// LanguageType::German, while "german" or "German" with a space after it gives nullopt. The view
// need not end in a zero byte, because string_view compares by its own length.
std::optional<LanguageType> ParseLanguageType(std::string_view text) {
  static constexpr LanguageType kAll[] = {LanguageType::Simplified_Chinese,
                                          LanguageType::English,
                                          LanguageType::Traditional_Chinese,
                                          LanguageType::Korean,
                                          LanguageType::French,
                                          LanguageType::Japanese,
                                          LanguageType::German};
  // The names are all different, so the first match is the only one and the order of the list does
  // not affect the result.
  for (LanguageType v : kAll)
    if (text == Name(v)) return v;
  // Empty text ends here as well, since each listed value has a name of at least one character.
  return std::nullopt;
}

// The compiler does not compare this list with the switch in Name. A panel added to the enum and
// the switch but not here would print its name and still parse to nullopt, so the three places
// must change together.
std::optional<UIPanelType> ParseUIPanelType(std::string_view text) {
  // TipWin and Notice stand at positions 32 and 58, counted from 0, which are also the numbers
  // pinned at the end. The search does not rely on that: it returns the stored value, not its
  // position.
  static constexpr UIPanelType kAll[] = {
      UIPanelType::Play,           UIPanelType::Play2,          UIPanelType::Play3,
      UIPanelType::Play4,          UIPanelType::Shop,           UIPanelType::Setting,
      UIPanelType::SuperSale,      UIPanelType::BuyDaojuLb1,    UIPanelType::BuyDaojuLb2,
      UIPanelType::LoveSale,       UIPanelType::Friends,        UIPanelType::Sign,
      UIPanelType::BuyGold,        UIPanelType::BuyLives,       UIPanelType::BuySkill,
      UIPanelType::Invite,         UIPanelType::FreeDrops,      UIPanelType::Win,
      UIPanelType::Lose,           UIPanelType::LoseBuyStep,    UIPanelType::Pause,
      UIPanelType::Exit,           UIPanelType::ReadyGo,        UIPanelType::CdKey,
      UIPanelType::Lottery,        UIPanelType::Challenge,      UIPanelType::Lives,
      UIPanelType::GoogleVideo,    UIPanelType::Message,        UIPanelType::RateUs,
      UIPanelType::BuyOneHLibao,   UIPanelType::BuyCoinCarnal,  UIPanelType::TipWin,
      UIPanelType::ReadyWin,       UIPanelType::SaleChina,      UIPanelType::WinChina,
      UIPanelType::FreeDropsChina, UIPanelType::SignChina,      UIPanelType::Login,
      UIPanelType::BuyChina,       UIPanelType::BeiBao,         UIPanelType::BuyLivesChina,
      UIPanelType::CdKey2,         UIPanelType::LoseChina,      UIPanelType::VipRewardChina,
      UIPanelType::play7,          UIPanelType::Unlook,         UIPanelType::ReadBuy,
      UIPanelType::SugerGift,      UIPanelType::PrivacyPolicy,  UIPanelType::TermsOfService,
      UIPanelType::SelectLanguage, UIPanelType::AwardCatalogue, UIPanelType::Help,
      UIPanelType::Hint,           UIPanelType::GameQuit,       UIPanelType::SpecialAwards,
      UIPanelType::Protocol,       UIPanelType::Notice};
  // Text that matches nothing costs a full pass of 59 string comparisons.
  for (UIPanelType v : kAll)
    if (text == Name(v)) return v;
  return std::nullopt;
}

// The word "None" is a successful parse: the optional then holds EnumUIType::None, which differs
// from the nullopt of an unknown word. A caller that wants a real UI has to test for both.
std::optional<EnumUIType> ParseEnumUIType(std::string_view text) {
  // Position and number differ in this list. GamePanelUI is entry 41, counted from 0, but its
  // number is pinned to 40, and LoadingSceneUI is entry 47 with number 46. The array must not be
  // indexed with an enum number.
  static constexpr EnumUIType kAll[] = {EnumUIType::None,
                                        EnumUIType::TestOne,
                                        EnumUIType::TestTwo,
                                        EnumUIType::MainSceneUI,
                                        EnumUIType::GameSceneUI,
                                        EnumUIType::LoadingbyIn,
                                        EnumUIType::LoadingbyOut,
                                        EnumUIType::PlayUI,
                                        EnumUIType::LoveSaleUI,
                                        EnumUIType::SuperSaleUI,
                                        EnumUIType::SignUI,
                                        EnumUIType::SignChinaUI,
                                        EnumUIType::FriendsUI,
                                        EnumUIType::InviteUI,
                                        EnumUIType::SendLivesUI,
                                        EnumUIType::SettingUI,
                                        EnumUIType::PauseUI,
                                        EnumUIType::ExitUI,
                                        EnumUIType::UnlookUI,
                                        EnumUIType::LoadFail,
                                        EnumUIType::UpdateTipUI,
                                        EnumUIType::CdKeyUI,
                                        EnumUIType::CdKey2UI,
                                        EnumUIType::ChallengeUI,
                                        EnumUIType::LoseBuyStepUI,
                                        EnumUIType::LoseUI,
                                        EnumUIType::BeiBaoUI,
                                        EnumUIType::BuyLivesChinaUI,
                                        EnumUIType::BuyChinaUI,
                                        EnumUIType::SaleChinaUI,
                                        EnumUIType::LotteryUI,
                                        EnumUIType::BuyGoldUI,
                                        EnumUIType::RateUsUI,
                                        EnumUIType::FreeDropsUI,
                                        EnumUIType::FreeDropsChinaUI,
                                        EnumUIType::GoogleVideoUI,
                                        EnumUIType::VipReward1UI,
                                        EnumUIType::VipReward2UI,
                                        EnumUIType::VipRewardChinaUI,
                                        EnumUIType::BuyLivesUI,
                                        EnumUIType::WinUI,
                                        EnumUIType::GamePanelUI,
                                        EnumUIType::ReadyGoUI,
                                        EnumUIType::ReadBuy,
                                        EnumUIType::ReadyWinUI,
                                        EnumUIType::TipWinUI,
                                        EnumUIType::BuySkillUI,
                                        EnumUIType::LoadingSceneUI,
                                        EnumUIType::LivesUI,
                                        EnumUIType::AskLivesUI,
                                        EnumUIType::MessageUI,
                                        EnumUIType::BuySaleUI,
                                        EnumUIType::BuyDaojuLbUI1,
                                        EnumUIType::BuyDaojuLbUI2,
                                        EnumUIType::FaceBookJoinUI,
                                        EnumUIType::BuyGoldSaleUI,
                                        EnumUIType::GoodRepuationUI,
                                        EnumUIType::BuyGoldActivityUI};
  for (EnumUIType v : kAll)
    if (text == Name(v)) return v;
  return std::nullopt;
}

// Whole words are compared, so names contained in one another do not interfere: "C_SKILL" passes
// seventeen entries, "C_C_SKILL" among them, before it matches the last. "NONE" parses to
// SkillType::NONE and not to nullopt.
std::optional<SkillType> ParseSkillType(std::string_view text) {
  static constexpr SkillType kAll[] = {
      SkillType::NONE,        SkillType::F_SKILL,     SkillType::H_SKILL,
      SkillType::V_SKILL,     SkillType::CROSS_SKILL, SkillType::RANDOM_C_H_V_SKILL,
      SkillType::METER_SKILL, SkillType::H3_SKILL,    SkillType::V3_SKILL,
      SkillType::L_SKILL,     SkillType::T_SKILL,     SkillType::CROSS_H3_SKILL,
      SkillType::T_C_SKILL,   SkillType::L_C_SKILL,   SkillType::X_5_SKILL,
      SkillType::C_5_SKILL,   SkillType::C_C_SKILL,   SkillType::C_SKILL};
  for (SkillType v : kAll)
    if (text == Name(v)) return v;
  // Booster names such as "skill_spoon" end here, because they belong to Put_SkillType.
  return std::nullopt;
}

// Builds a resource path without looking whether a picture exists there. The edition flag is read
// at each call, so a path kept by the caller does not follow a later change of InitGame::isChina.
std::string RewardItem::IconPath(RewardItemType id) {
  // In the China edition item 6 is granted as gems (gold shows as item 15).
  if (id == Gold && InitGame::isChina) return "UI/China/icon_gem";
  // The item's number becomes the end of the path: id 3 gives "Img/ShowIcon/boosters_icon_3". Gold
  // takes this road too when isChina is false.
  return "Img/ShowIcon/boosters_icon_" + std::to_string(id);
}

// Pins the number of a UI type at compile time. If an entry were slipped in ahead of GamePanelUI
// and moved it to 41, the build would stop here, before code or data that uses the plain number
// could open a different UI.
static_assert(int(EnumUIType::GamePanelUI) == 40);
static_assert(int(EnumUIType::LoadingSceneUI) == 46);
// The highest of the three pinned UI types. It catches a shift that starts after LoadingSceneUI,
// which the two checks above would not notice.
static_assert(int(EnumUIType::BuyGoldActivityUI) == 56);
// The same guard for panels: a shift before TipWin trips this check, and one between TipWin and
// Notice trips only the next. A new panel added after Notice changes neither number, so it passes
// both.
static_assert(int(UIPanelType::TipWin) == 32);
static_assert(int(UIPanelType::Notice) == 58);
