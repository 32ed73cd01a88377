#include "tests/support/modal_script.h"

#include "tests/support/message_boxes.h"
#include "tests/support/window_queries.h"

namespace lt {

namespace {
ModalScript* g_script = nullptr;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM out) {
    HWND text = GetDlgItem(hwnd, 0xFFFF);
    if (IsWindowVisible(hwnd) && ClassName(hwnd) == "#32770" && text && ClassName(text) == "Static" &&
        GetDlgItem(hwnd, IDOK) && !FindWindowExA(hwnd, nullptr, "SysTabControl32", nullptr)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND ThreadMessageBox() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

ModalScript::ModalScript(std::vector<Step> steps, int tickMs) : m_steps(std::move(steps)) {
    g_script = this;
    m_timer = SetTimer(nullptr, 0, tickMs, &ModalScript::Tick);
}

ModalScript::~ModalScript() {
    KillTimer(nullptr, m_timer);
    if (g_script == this) g_script = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_script) g_script->Run();
}

void ModalScript::Run() {
    // A step may open a modal loop of its own (a message box): its ticks only look for boxes.
    if (HWND box = ThreadMessageBox()) {
        m_boxes.push_back(WindowText(GetDlgItem(box, 0xFFFF)));
        // A posted click is enough: the box's own loop ends and the step that opened it returns.
        PressButton(box, IDOK);
        ShowWindow(box, SW_HIDE);
        return;
    }
    if (m_busy || Finished()) return;
    m_busy = true;
    if (m_steps[m_next]()) ++m_next;
    m_busy = false;
}

}  // namespace lt
