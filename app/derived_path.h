// Paths derived from the program's own path (the help file, the plugins
// folder). Plain text only (no system types), so the native fuzz build checks
// the same code.
#pragma once
#include <string>

#include "framework/lead_bytes.h"

// The program path in lower case (double-byte characters untouched) with
// every "lumo.exe" replaced by `replacement`.
std::string DeriveFromProgramPath(const std::string& programPath, const char* replacement, const LeadBytes& lead);
