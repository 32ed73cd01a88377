// A class name or title held in place. Settings records are built for every
// candidate window at every scan tick, and names read from windows fit in
// 255 bytes, so those never touch the heap; a longer name (only from callers
// that do not read it from a window) is kept whole on the heap.
#pragma once
#include <cstring>
#include <memory>
#include <string>

class NameString {
public:
    static const size_t kInline = 256;

    NameString() { m_inline[0] = '\0'; }
    NameString(const char* s) { Assign(s); }
    NameString(const NameString& other) { Assign(other.c_str()); }
    NameString& operator=(const NameString& other) {
        if (this != &other) Assign(other.c_str());
        return *this;
    }
    NameString& operator=(const char* s) { Assign(s); return *this; }
    NameString& operator=(const std::string& s) { Assign(s.c_str()); return *this; }

    const char* c_str() const { return m_long ? m_long->c_str() : m_inline; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string str() const { return c_str(); }

    friend bool operator==(const NameString& a, const char* b) { return std::strcmp(a.c_str(), b ? b : "") == 0; }
    friend bool operator==(const char* a, const NameString& b) { return b == a; }
    friend bool operator==(const NameString& a, const std::string& b) { return a == b.c_str(); }
    friend bool operator==(const std::string& a, const NameString& b) { return b == a.c_str(); }
    friend bool operator==(const NameString& a, const NameString& b) { return a == b.c_str(); }
    template <class T> friend bool operator!=(const NameString& a, const T& b) { return !(a == b); }

private:
    void Assign(const char* s) {
        if (!s) s = "";
        size_t n = std::strlen(s);
        if (n < kInline) {
            std::memcpy(m_inline, s, n + 1);
            m_long.reset();
        } else {
            m_inline[0] = '\0';
            m_long.reset(new std::string(s, n));
        }
        m_size = n;
    }

    char m_inline[kInline];
    std::unique_ptr<std::string> m_long;
    size_t m_size = 0;
};
