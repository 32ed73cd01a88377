#include "framework/lead_bytes.h"

LeadBytes Cp932LeadBytes() {
    LeadBytes t;
    for (int c = 0x81; c <= 0x9F; ++c) t.lead[c] = true;
    for (int c = 0xE0; c <= 0xFC; ++c) t.lead[c] = true;
    return t;
}
