#include "app/held_keys.h"

static bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

ModifierKeys HeldModifierKeys() {
    ModifierKeys keys;
    keys.alt = Held(VK_MENU);
    keys.ctrl = Held(VK_CONTROL);
    keys.shift = Held(VK_SHIFT);
    return keys;
}
