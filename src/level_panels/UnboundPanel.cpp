/*
 * Runs a panel's InitUI from Start and turns whatever it throws into an error log line.
 */
#include "level_panels/UnboundPanel.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

void UnboundPanel::Start() {
  try {
    InitUI();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  } catch (...) {
    engine::Log::Error("UI error :unknown error");
  }
}
