#include "engine/window_identity.h"

#include "engine/class_family.h"

WindowIdentity::WindowIdentity(HWND hwnd, const char* knownClass, const char* knownProgram) : m_hwnd(hwnd) {
    m_cls[0] = '\0';
    m_title[0] = '\0';
    m_program[0] = '\0';
    if (knownClass) {
        lstrcpynA(m_cls, knownClass, sizeof(m_cls));
        m_classRead = true;
    }
    if (knownProgram) {
        lstrcpynA(m_program, knownProgram, sizeof(m_program));
        m_programRead = true;
    }
}

const char* WindowIdentity::Program() {
    if (!m_programRead) {
        ReadWindowProgram(m_hwnd, Class(), m_program);
        m_programRead = true;
    }
    return m_program;
}

void ReadWindowProgram(HWND hwnd, const char* cls, char (&program)[fw::kProgramNameSize]) {
    program[0] = '\0';
    if (FamilyOf(cls).listed) fw::WindowProgramName(hwnd, program, sizeof(program));
}
