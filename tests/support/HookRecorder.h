// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/MessageService.h"
#include "platform/ShellService.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Stands in for the message boxes, the questions, the password box and the opener for as long
// as it lives: it installs their test hooks on construction, records what reaches them, answers
// as it is told, and removes the hooks on destruction. No box shows and nothing is opened
// meanwhile. A test may still install a hook of its own for one step; the recorder removes
// that one too when it goes.
//
// Boxes, questions and passwords come on the user-interface thread, where the test reads them;
// the opener may be called from any thread.
class CHookRecorder
{
public:
    CHookRecorder();
    ~CHookRecorder();
    CHookRecorder(const CHookRecorder&) = delete;
    CHookRecorder& operator=(const CHookRecorder&) = delete;

    // How records are written; set before the first one comes.
    bool bMarkWarnings = false; // "warning:" before the text of a box with the warning icon
    bool bMarkVerbs = false;    // "open:", "explore:" or "url:" before what the opener was given

    // The answers: Yes or No to a question, "Don't stop for further problems" to a file's
    // message, the password boxes' answers in turn (Cancel once they are used up), and whether
    // the opener finds a program.
    bool bAnswerYes = false;
    bool bDontStop = false;
    std::deque<CMessageService::CPasswordAnswer> arrPasswordAnswers;
    std::atomic<bool> bOpenerOpens{true};

    // Called for each box once it is recorded, for what a test notes beside its text.
    std::function<void(const std::string& strText)> fnOnMessage;

    // What came, in order. Messages: every box's text, a file's message included (with the
    // warning icon it carries). File messages: "TEXT|FILE|offer" or "TEXT|FILE|no offer".
    // Passwords: the file asked for, with " again" after a wrong password.
    const std::vector<std::string>& Messages() const { return m_arrMessages; }
    const std::vector<std::string>& FileMessages() const { return m_arrFileMessages; }
    const std::vector<std::string>& Questions() const { return m_arrQuestions; }
    const std::vector<std::string>& Passwords() const { return m_arrPasswords; }
    // Whether each password box offered the choices for the run's other protected files.
    const std::vector<bool>& PasswordOffers() const { return m_arrPasswordOffers; }
    std::vector<std::string> Opened() const;
    // Forgets what was recorded so far; the answers stay.
    void Clear();

private:
    void RecordMessage(const std::string& strText, CMessageService::Icon eIcon);

    std::vector<std::string> m_arrMessages;
    std::vector<std::string> m_arrFileMessages;
    std::vector<std::string> m_arrQuestions;
    std::vector<std::string> m_arrPasswords;
    std::vector<bool> m_arrPasswordOffers;
    mutable std::mutex m_mutex; // guards m_arrOpened
    std::vector<std::string> m_arrOpened;
};
