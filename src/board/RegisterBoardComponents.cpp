/*
 * Enters the component types of the board and its obstacles in the component registry, all in one
 * function, so that the templates can name them.
 */
#include "board/RegisterBoardComponents.h"

#include "board/BeltObj.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/CornerObj.h"
#include "board/GameLogic.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "board/Resolution.h"
#include "engine/res/ComponentRegistry.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/IceCreamObj.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

// A new component type for the board templates needs its own line here and its header among the
// includes above, since the macro is given the class itself.
void RegisterBoardComponents() {
  FRUVELLE_REGISTER_COMPONENT(GribSpawner);
  FRUVELLE_REGISTER_COMPONENT(CellObj);
  FRUVELLE_REGISTER_COMPONENT(BeltObj);
  FRUVELLE_REGISTER_COMPONENT(CornerObj);
  FRUVELLE_REGISTER_COMPONENT(CandySpawner);
  FRUVELLE_REGISTER_COMPONENT(CandyObj);
  FRUVELLE_REGISTER_COMPONENT(CandyObjAnim);
  FRUVELLE_REGISTER_COMPONENT(TopSpawner);
  FRUVELLE_REGISTER_COMPONENT(TopObj);
  FRUVELLE_REGISTER_COMPONENT(BarrierObj);
  FRUVELLE_REGISTER_COMPONENT(IceCreamObj);
  FRUVELLE_REGISTER_COMPONENT(GameLogic);
  FRUVELLE_REGISTER_COMPONENT(DropController);
  FRUVELLE_REGISTER_COMPONENT(Resolution);
}
