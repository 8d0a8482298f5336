#pragma once

#include <functional>
#include <string>

// Modal OK message boxes with the application's title as caption, from any thread: on
// the user-interface thread the box is shown directly; from another thread it is handed
// to the user-interface thread and the caller waits until the user has closed it. Tests
// install a hook that is called in place of the box, on the user-interface thread.
class CMessageService
{
public:
    enum class Icon
    {
        None,
        Warning,
    };
    using Hook = std::function<void(const std::string& strText, Icon eIcon)>;

    static void Show(const std::string& strText, Icon eIcon = Icon::None);
    // Replaces the box; an empty hook restores it.
    static void SetHook(Hook hook);
};
