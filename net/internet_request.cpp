#include "net/internet_request.h"

namespace net {

void SetTimeouts(HINTERNET handle, DWORD ms) {
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        DWORD value = ms;
        InternetSetOptionA(handle, option, &value, sizeof(value));
    }
}

bool InternetRequest::Open(HINTERNET session, const std::string& url, DWORD flags, DWORD_PTR context,
                           DWORD timeoutMs) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    char user[INTERNET_MAX_USER_NAME_LENGTH + 1] = {};
    char password[INTERNET_MAX_PASSWORD_LENGTH + 1] = {};
    char path[INTERNET_MAX_URL_LENGTH + 1] = {};
    char extra[INTERNET_MAX_URL_LENGTH + 1] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUserName = user;
    parts.dwUserNameLength = sizeof(user);
    parts.lpszPassword = password;
    parts.dwPasswordLength = sizeof(password);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;

    m_connection.reset(InternetConnectA(session, host, parts.nPort, user[0] ? user : nullptr,
                                        password[0] ? password : nullptr, INTERNET_SERVICE_HTTP, 0, context));
    if (!m_connection) return false;
    SetTimeouts(m_connection.get(), timeoutMs);
    const std::string object = std::string(path[0] ? path : "/") + extra;
    m_request.reset(HttpOpenRequestA(m_connection.get(), "GET", object.c_str(), nullptr, nullptr, nullptr, flags,
                                     context));
    return m_request && HttpSendRequestA(m_request.get(), nullptr, 0, nullptr, 0);
}

bool InternetRequest::Read(char* buffer, DWORD size, DWORD* got) {
    *got = 0;
    // A synchronous read waits until its whole buffer is filled: ask only for
    // what is there, so a reply whose lines have come is not held up by the rest.
    DWORD available = 0;
    if (!InternetQueryDataAvailable(m_request.get(), &available, 0, 0)) return false;
    if (available == 0) return true;  // the end of the reply
    return InternetReadFile(m_request.get(), buffer, available < size ? available : size, got) != FALSE;
}

}  // namespace net
