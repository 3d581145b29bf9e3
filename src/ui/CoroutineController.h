#pragma once

#include "ui/DDOLSingleton.h"

// Host of the timed routines that must keep running while scenes are unloaded and loaded:
// callers start such routines here instead of on their own objects.
class CoroutineController : public DDOLSingleton<CoroutineController> {
 public:
  const char* typeName() const override { return "CoroutineController"; }
};
