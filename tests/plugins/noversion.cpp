// The test plugin without GetPluginVersion (see noversion.def).
#include "configurable_plugin.h"
