// The refill side of gravity: new pieces made above the board and dropped in.
#include "board/CandySpawner.h"
