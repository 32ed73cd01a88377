// Paths as text. Plain text only (no system types), so the native fuzz build
// checks the same code.
#pragma once
#include <string>

#include "framework/lead_bytes.h"

// The folder part of a path with its trailing '\' ("C:\a\b.exe" -> "C:\a\"),
// stepping over whole double-byte characters (a trail byte can be 0x5C);
// empty when the path holds no '\'.
std::string FolderOf(const std::string& path, const LeadBytes& lead);
// What follows the folder part: the file's own name ("C:\a\b.exe" -> "b.exe").
std::string FileNameOf(const std::string& path, const LeadBytes& lead);
