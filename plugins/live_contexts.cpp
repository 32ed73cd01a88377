#include "plugins/live_contexts.h"

#include <map>
#include <mutex>

namespace {

// A plugin may call back from a thread of its own.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::map<const PluginContext*, void*>& Live() {
    static std::map<const PluginContext*, void*> live;
    return live;
}

}  // namespace

void AddLiveContext(const PluginContext* context, void* host) {
    if (!context) return;
    std::lock_guard<std::mutex> hold(Lock());
    Live()[context] = host;
}

void RemoveLiveContext(const PluginContext* context) {
    std::lock_guard<std::mutex> hold(Lock());
    Live().erase(context);
}

bool FindLiveContext(const PluginContext* context, void** host) {
    *host = nullptr;
    if (!context) return false;
    std::lock_guard<std::mutex> hold(Lock());
    auto it = Live().find(context);
    if (it == Live().end()) return false;
    *host = it->second;
    return true;
}
