#include "ui/CoroutineController.h"
