// The touch side of the piece grid: which piece a touch picks and whether a swap is allowed.
#include "board/CandySpawner.h"
