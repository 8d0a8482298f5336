// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

// Modal OK message boxes with the application's title as caption, from any thread: on
// the user-interface thread the box is shown directly; from another thread it is handed
// to the user-interface thread and the caller waits until the user has closed it. Tests
// install a hook that is called in place of the box, on the user-interface thread.
//
// Every box opens centred over the window of the moment: the modal window then open, else
// the active window. A window without a frame of its own (the run's progress window) lends
// its place to the framed window it belongs to, since window managers leave a box that
// belongs to such a window at the screen's corner. A box is at least wide enough for its
// caption beside the buttons of a window's title bar.
class CMessageService
{
public:
    enum class Icon
    {
        None,
        Warning,
        Program, // the program's own icon, as the window it is shown over carries it
    };
    using Hook = std::function<void(const std::string& strText, Icon eIcon)>;
    // In place of the box of a file's message: returns whether "don't stop" was chosen.
    using FileHook = std::function<bool(const std::string& strText, const std::string& strFile, bool bOffer)>;
    // In place of a question box: returns the answer (true for Yes).
    using AskHook = std::function<bool(const std::string& strText)>;
    // What the password box was answered.
    struct CPasswordAnswer
    {
        std::optional<std::string> strPassword; // nothing for Cancel or for skipping
        bool bSkipProtected = false;            // skip every protected file of the run
        bool bUseForOthers = false;             // use the password for the run's other protected files
    };
    // In place of the password box.
    using PasswordHook =
        std::function<CPasswordAnswer(const std::string& strFile, bool bRetry, bool bOfferRunChoices)>;

    static void Show(const std::string& strText, Icon eIcon = Icon::None);
    // A message about one file: the text as it stands, the file's path below it. With
    // bOfferDontStop the box carries the check box "Don't stop for further problems in
    // this run"; returns whether the user checked it.
    static bool ShowAboutFile(const std::string& strText, const std::string& strFile, bool bOfferDontStop);
    // A Yes/No question over the window of the moment, No the default; true for Yes. On the
    // user-interface thread only.
    static bool Ask(const std::string& strText);
    // Asks for the open password of a document in a masked field, over the window of the
    // moment, from any thread (as Show); bRetry says the last one given was wrong. With
    // bOfferRunChoices (a run of several files) the box also offers "Use this password for
    // the other protected files of this run" and "Skip protected files in this run". The
    // password is neither kept nor written anywhere.
    static CPasswordAnswer AskPassword(const std::string& strFile, bool bRetry,
                                       bool bOfferRunChoices = false);
    // Replaces the box; an empty hook restores it. A file's message goes to the file hook
    // when there is one, otherwise to the hook with its text alone.
    static void SetHook(Hook hook);
    static void SetFileHook(FileHook hook);
    static void SetAskHook(AskHook hook);
    static void SetPasswordHook(PasswordHook hook);
};
