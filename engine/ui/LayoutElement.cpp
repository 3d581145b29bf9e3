#include "engine/ui/LayoutElement.h"

// LayoutElement is plain data; layout groups and LayoutUtility read it.
