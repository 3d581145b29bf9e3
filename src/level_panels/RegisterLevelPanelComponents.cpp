/*
 * Fills the component registry with the types that the level, shop and backpack templates refer to
 * by name. Both WinPanel and WinChinaPanel are entered without a test of the edition; no choice
 * between them is made here. A further component needs its header above and its own line below.
 */
#include "level_panels/RegisterLevelPanelComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "hud/SkillPlayBtn.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/GameQuitPanel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/PausePanel.h"
#include "level_panels/PlayPanel.h"
#include "level_panels/ReadyGoPanel.h"
#include "level_panels/ReadyWinPanel.h"
#include "level_panels/TipWinPanel.h"
#include "level_panels/UnlookPanel.h"
#include "level_panels/WinChinaPanel.h"
#include "level_panels/WinPanel.h"
#include "meta/beibaoScript.h"
#include "shop/BuyChinaDaoju.h"
#include "shop/BuyGoldeUI_Lgold.h"
#include "shop/ByGoogleDaoJu.h"
#include "shop/ReadBuy.h"

void RegisterLevelPanelComponents() {
  // The string is the lookup key and is written apart from the type. Renaming a class therefore
  // leaves its key alone, while changing the string cuts off templates that still carry the old
  // one.
  engine::ComponentRegistry::RegisterType<ReadyGoPanel>("ReadyGoPanel");
  engine::ComponentRegistry::RegisterType<TipWinPanel>("TipWinPanel");
  engine::ComponentRegistry::RegisterType<UnlookPanel>("UnlookPanel");
  engine::ComponentRegistry::RegisterType<LosePanel>("LosePanel");
  engine::ComponentRegistry::RegisterType<PausePanel>("PausePanel");
  engine::ComponentRegistry::RegisterType<ExitPanel>("ExitPanel");
  engine::ComponentRegistry::RegisterType<GameQuitPanel>("GameQuitPanel");
  engine::ComponentRegistry::RegisterType<PlayPanel>("PlayPanel");
  engine::ComponentRegistry::RegisterType<ReadyWinPanel>("ReadyWinPanel");
  engine::ComponentRegistry::RegisterType<WinPanel>("WinPanel");
  engine::ComponentRegistry::RegisterType<WinChinaPanel>("WinChinaPanel");
  engine::ComponentRegistry::RegisterType<SkillPlayBtn>("SkillPlayBtn");
  // The tiles the China shops and the backpack make from their templates.
  engine::ComponentRegistry::RegisterType<BuyChinaDaoju>("BuyChinaDaoju");
  // The key repeats the class name letter for letter, lower-case first letter included.
  engine::ComponentRegistry::RegisterType<beibaoScript>("beibaoScript");
  // The gold shop's gold pack tile.
  engine::ComponentRegistry::RegisterType<BuyGoldeUI_Lgold>("BuyGoldeUI_Lgold");
  // The gold shop's booster offer tile and its confirmation pop-up.
  engine::ComponentRegistry::RegisterType<ByGoogleDaoJu>("ByGoogleDaoJu");
  engine::ComponentRegistry::RegisterType<ReadBuy>("ReadBuy");
}
