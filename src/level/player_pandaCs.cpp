/*
 * Plays the panda's entrance, then passes to the idle loop through a listener on the entrance's
 * own track entry.
 */
#include "level/player_pandaCs.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"

engine::Skeleton* player_pandaCs::skeleton() const {
  if (engine::Skeleton* s = GetComponent<engine::Skeleton>()) return s;
  return GetComponentInChildren<engine::Skeleton>(true);
}

void player_pandaCs::Start() {
  engine::Skeleton* s = skeleton();
  if (!s) return;
  s->Reinitialize();
  engine::TrackEntry* entrance = s->SetAnimation(0, "add", false);
  // The listener hangs on this entry, so without one no idle loop is started.
  if (!entrance) return;
  entrance->AddEndListener([s](engine::TrackEntry&) {
    s->Reinitialize();
    s->SetAnimation(0, "static", true);
  });
}
