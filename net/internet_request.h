// One GET request over WinINet, owned with its connection, with every wait of
// the request and of its reads bounded.
#pragma once
#include <windows.h>
#include <wininet.h>
#include <string>

#include "framework/raii.h"

namespace net {

struct InternetTraits {
    static HINTERNET invalid() { return nullptr; }
    static void close(HINTERNET h) { InternetCloseHandle(h); }
};
using InternetHandle = fw::Unique<HINTERNET, InternetTraits>;

// Connect, send and receive time-outs for `handle` and the handles made from it.
void SetTimeouts(HINTERNET handle, DWORD ms);

class InternetRequest {
public:
    // Sends a GET of an http or https address through `session` with the given
    // flags and context, the way InternetOpenUrl would, but with the time-outs
    // set on its own connection: WinINet versions differ in whether the
    // session's reach a request that InternetOpenUrl makes. False when the
    // address is not http or https, or the request fails.
    bool Open(HINTERNET session, const std::string& url, DWORD flags, DWORD_PTR context, DWORD timeoutMs);
    // Up to `size` bytes of what has arrived, without waiting for more than one
    // byte; `*got` is 0 at the end of the reply. False when reading fails.
    bool Read(char* buffer, DWORD size, DWORD* got);

private:
    InternetHandle m_connection;
    InternetHandle m_request;  // closed before its connection
};

}  // namespace net
