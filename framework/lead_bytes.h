// Which bytes start a double-byte character, as a table: the text functions
// that take one need no system call, so the native fuzz build runs them as
// the program does.
#pragma once

struct LeadBytes {
    bool lead[256] = {};
    bool operator()(unsigned char c) const { return lead[c]; }
};

// Code page 932: 0x81-0x9F and 0xE0-0xFC.
LeadBytes Cp932LeadBytes();
// The system's answer for a code page (0: the ANSI code page). Windows build only.
LeadBytes LeadBytesOf(unsigned codePage = 0);
