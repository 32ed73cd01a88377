// Waiting for another program without blocking this one's own windows.
#pragma once
#include <functional>

namespace lt {

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs, int stepMs = 20);
// Lets the calling thread's own windows process their messages while waiting.
void PumpFor(int ms);

}  // namespace lt
