/*
 * Sets the flag from one exact string match, so "true" or "01" leaves it off.
 */
#include "foundation/DeveloperMode.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

void DeveloperMode::ReadAtLaunch() {
  const char* v = std::getenv("FRUVELLE_DEVELOPER");
  on_ = v && std::strcmp(v, "1") == 0;
  if (on_) engine::Log::Info("developer mode is on");
}
