// Shared helpers of the test programs, one header per concern. Every test runs
// in its own Wine sandbox, so the registry starts empty and no other test's
// windows exist.
#pragma once
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/processes.h"
#include "tests/support/protocol_redirect.h"
#include "tests/support/registry.h"
#include "tests/support/screenshots.h"
#include "tests/support/tray_menu.h"
#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"
