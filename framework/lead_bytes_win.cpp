#include <windows.h>

#include "framework/lead_bytes.h"

LeadBytes LeadBytesOf(unsigned codePage) {
    LeadBytes t;
    for (int c = 0x80; c < 256; ++c) t.lead[c] = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(c)) != 0;
    return t;
}
