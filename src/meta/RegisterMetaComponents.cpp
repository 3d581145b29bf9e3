/*
 * Binds component names to their C++ classes in the engine's registry, so that templates can
 * create them by name. The string is the lookup key and has to keep the spelling the templates
 * use, even an odd one such as GoodRepuationUI; a renamed class still needs its old key.
 */
#include "meta/RegisterMetaComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "meta/AskLivesUI.h"
#include "meta/AwardBox.h"
#include "meta/ChallengeObj.h"
#include "meta/GoodRepuationUI.h"
#include "meta/LLives.h"
#include "meta/LMsg.h"
#include "meta/LivesUI.h"
#include "meta/MessageUI.h"
#include "meta/SignAnim.h"

void RegisterMetaComponents() {
  engine::ComponentRegistry::RegisterType<LLives>("LLives");
  engine::ComponentRegistry::RegisterType<LMsg>("LMsg");
  engine::ComponentRegistry::RegisterType<MessageUI>("MessageUI");
  engine::ComponentRegistry::RegisterType<LivesUI>("LivesUI");
  engine::ComponentRegistry::RegisterType<AskLivesUI>("AskLivesUI");
  engine::ComponentRegistry::RegisterType<GoodRepuationUI>("GoodRepuationUI");
  engine::ComponentRegistry::RegisterType<ChallengeObj>("ChallengeObj");
  engine::ComponentRegistry::RegisterType<AwardBox>("AwardBox");
  engine::ComponentRegistry::RegisterType<SignAnim>("SignAnim");
}
