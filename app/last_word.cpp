#include "app/last_word.h"

#include <windows.h>

#include "app/run_end.h"
#include "framework/guarded_call.h"

namespace {

// A thread that faults while another's fault is being said waits this long for it.
const DWORD kOtherFaultWaitMs = 10000;
// The faulting thread's wait for the last word: the steps' own bounds add up
// to far less unless a great many windows hang; past it the process ends anyway.
const DWORD kLastWordWaitMs = 60000;
// Committed at the start: the fault may come from a thread whose stack is spent.
const SIZE_T kLastWordStackBytes = 256 * 1024;

// Each held until the process ends.
RunEnd* g_end = nullptr;
HANDLE g_handedOver = nullptr;  // set once a fault has been handed over
HANDLE g_speaker = nullptr;     // the thread that says the last word
DWORD g_speakerId = 0;
volatile LONG g_faulter = 0;  // the id of the thread whose fault is said
volatile DWORD g_code = 0;
int g_nextStep = 0;  // touched by the speaker alone

// A step that faults in turn comes back here on top of itself and the next
// step carries on: damage meets one step, not the rest.
void Say() {
    while (g_end && g_end->LastWordStep(g_nextStep++, static_cast<DWORD>(g_faulter))) {
    }
    // Nothing more of a damaged process runs: no destructors, no library detach.
    TerminateProcess(GetCurrentProcess(), g_code);
}

DWORD WINAPI SpeakerMain(void*) {
    WaitForSingleObject(g_handedOver, INFINITE);
    Say();
    return 0;
}

// On the faulting thread, whose stack may be all but spent (an overflow): it
// only hands the fault over and waits, a few calls deep.
void HandOver(DWORD code) {
    const LONG self = static_cast<LONG>(GetCurrentThreadId());
    if (self == static_cast<LONG>(g_speakerId)) Say();  // a step faulted: the rest go on from here
    const LONG first = InterlockedCompareExchange(&g_faulter, self, 0);
    if (first == 0) {
        g_code = code;
        if (g_speaker) SetEvent(g_handedOver);
    }
    if (first != 0 && first != self) Sleep(kOtherFaultWaitMs);
    else if (g_speaker) WaitForSingleObject(g_speaker, kLastWordWaitMs);
    else Say();  // no thread of its own: said here, as far as this stack goes
    TerminateProcess(GetCurrentProcess(), code);
}

LONG WINAPI SayLastWord(EXCEPTION_POINTERS* info) {
    HandOver(info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// A plugin may set a filter of its own, at its load, in a call or on a thread
// of its own, and so keep the last word from being said. Putting ours back
// after each call would add a call (on Vista and 7 a system call) to every
// pass for every window, and still miss the plugin's own threads. Instead
// every exception, seen here before any handler, puts ours back on its way,
// so one that nobody takes reaches it. Nothing is taken here: every handler
// still gets what it would have got.
LONG WINAPI KeepLastWord(EXCEPTION_POINTERS*) {
    SetUnhandledExceptionFilter(SayLastWord);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void InstallLastWord(RunEnd* end) {
    g_end = end;
    g_handedOver = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (g_handedOver) g_speaker = CreateThread(nullptr, kLastWordStackBytes, SpeakerMain, nullptr, 0, &g_speakerId);
    SetUnhandledExceptionFilter(SayLastWord);
    AddVectoredExceptionHandler(1, KeepLastWord);
    fw::SetFatalFaultHandler(HandOver);
}
