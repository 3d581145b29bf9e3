#pragma once
// The four values of the configuration file "Data/Config" (member "MoveToConfig").

struct MoveConfig {
  float fdelay1 = 0;
  float fdelay2 = 0;
  float fspeed1 = 0;
  float fspeed2 = 0;
};
