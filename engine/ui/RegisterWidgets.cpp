// The widgets' component types, by the names templates use.
#include "engine/ui/RegisterWidgets.h"

namespace engine {

void RegisterWidgetComponents() {}

}  // namespace engine
