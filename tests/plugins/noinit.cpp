// The test plugin without InitPlugin (see noinit.def).
#include "configurable_plugin.h"
