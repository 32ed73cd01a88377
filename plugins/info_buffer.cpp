#include "plugins/info_buffer.h"

namespace {

constexpr DWORD kPage = 4096;
constexpr DWORD kUsable = (sizeof(PluginInfo) + InfoBuffer::kRoom + kPage - 1) / kPage * kPage;

}  // namespace

InfoBuffer::InfoBuffer() {
    // Reserved whole, inaccessible; only the pages between the guards are committed (and so zero).
    m_base = VirtualAlloc(nullptr, kPage + kUsable + kPage, MEM_RESERVE, PAGE_NOACCESS);
    if (!m_base) return;
    void* usable = static_cast<char*>(m_base) + kPage;
    if (!VirtualAlloc(usable, kUsable, MEM_COMMIT, PAGE_READWRITE)) return;
    m_record = static_cast<PluginInfo*>(usable);
    m_record->cbSize = sizeof(PluginInfo);
}

InfoBuffer::~InfoBuffer() {
    if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
}
