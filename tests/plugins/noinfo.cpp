// The test plugin without GetInformation (see noinfo.def).
#include "configurable_plugin.h"
