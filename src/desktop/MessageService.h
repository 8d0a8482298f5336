#pragma once

#include <functional>
#include <optional>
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
    // In place of the box of a file's message: returns whether "don't stop" was chosen.
    using FileHook = std::function<bool(const std::string& strText, const std::string& strFile, bool bOffer)>;
    // In place of a question box: returns the answer (true for Yes).
    using AskHook = std::function<bool(const std::string& strText)>;
    // In place of the password box: the password given, or nothing for Cancel.
    using PasswordHook = std::function<std::optional<std::string>(const std::string& strFile, bool bRetry)>;

    static void Show(const std::string& strText, Icon eIcon = Icon::None);
    // A message about one file: the text as it stands, the file's path below it. With
    // bOfferDontStop the box carries the check box "Don't stop for further problems in
    // this run"; returns whether the user checked it.
    static bool ShowAboutFile(const std::string& strText, const std::string& strFile, bool bOfferDontStop);
    // A Yes/No question over the window of the moment, No the default; true for Yes. On the
    // user-interface thread only.
    static bool Ask(const std::string& strText);
    // Asks for the open password of a document in a masked field, over the window of the
    // moment, from any thread (as Show); bRetry says the last one given was wrong. Nothing
    // for Cancel. The password is neither kept nor written anywhere.
    static std::optional<std::string> AskPassword(const std::string& strFile, bool bRetry);
    // Replaces the box; an empty hook restores it. A file's message goes to the file hook
    // when there is one, otherwise to the hook with its text alone.
    static void SetHook(Hook hook);
    static void SetFileHook(FileHook hook);
    static void SetAskHook(AskHook hook);
    static void SetPasswordHook(PasswordHook hook);
};
