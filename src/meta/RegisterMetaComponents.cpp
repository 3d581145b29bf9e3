#include "meta/RegisterMetaComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "meta/AwardBox.h"
#include "meta/ChallengeObj.h"

void RegisterMetaComponents() {
  engine::ComponentRegistry::RegisterType<ChallengeObj>("ChallengeObj");
  engine::ComponentRegistry::RegisterType<AwardBox>("AwardBox");
}
