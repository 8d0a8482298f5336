// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellService.h"

#include <mutex>

namespace
{
std::mutex g_mutex;
CShellService::Hook g_hook;
CShellService::Hook g_backend;
} // namespace

void CShellService::SetHook(Hook hook)
{
    std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

void CShellService::SetBackend(Hook backend)
{
    std::lock_guard lock(g_mutex);
    g_backend = std::move(backend);
}

bool CShellService::Execute(Verb eVerb, const std::string& strPath)
{
    Hook handler;
    {
        std::lock_guard lock(g_mutex);
        // The handler is copied under the lock and called after its release: a handler that calls
        // SetHook or SetBackend would otherwise block on a mutex its own thread already holds.
        handler = g_hook ? g_hook : g_backend;
    }
    return handler && handler(eVerb, strPath);
}
