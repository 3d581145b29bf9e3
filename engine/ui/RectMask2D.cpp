#include "engine/ui/RectMask2D.h"

// RectMask2D carries no state: canvases and UIClip read its presence on an object.
