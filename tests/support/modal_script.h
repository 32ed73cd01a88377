// Drives this thread's own modal loops (a property sheet, a message box) from
// a thread timer: the loop dispatches the timer, so the steps run inside it.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace lt {

class ModalScript {
public:
    // Each step runs at every tick until it returns true; then the next one starts.
    using Step = std::function<bool()>;
    explicit ModalScript(std::vector<Step> steps, int tickMs = 30);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool Finished() const { return m_next >= m_steps.size(); }
    size_t StepsDone() const { return m_next; }
    // Texts of the message boxes of this thread seen so far; each was closed with OK
    // before the current step ran again.
    const std::vector<std::string>& Boxes() const { return m_boxes; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Run();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<std::string> m_boxes;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
};

// A visible message box of this thread (a #32770 with the box's text control), or null.
HWND ThreadMessageBox();

}  // namespace lt
