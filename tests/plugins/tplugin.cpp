// The configurable test plugin with every export.
#include "configurable_plugin.h"
