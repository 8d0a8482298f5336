// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HookRecorder.h"

namespace
{
// Takes the place of message boxes, questions, password prompts and the shell's opener for as long
// as a recorder lives. The constructor installs five hooks that note each call in a list and
// answer from settings the test can change; the destructor removes them. The list of opened paths
// has a mutex, the other lists have none.
const char* VerbMark(CShellService::Verb eVerb)
{
    switch (eVerb)
    {
    case CShellService::Verb::Open:
        return "open:";
    case CShellService::Verb::Explore:
        return "explore:";
    case CShellService::Verb::Url:
        return "url:";
    }
    return "";
}
} // namespace

// The hooks capture this, so the recorder must stay at its address. Only one should live at a
// time, since the destructor clears the hooks whoever set them.
CHookRecorder::CHookRecorder()
{
    CMessageService::SetHook([this](const std::string& strText, CMessageService::Icon eIcon)
                             { RecordMessage(strText, eIcon); });
    CMessageService::SetFileHook(
        [this](const std::string& strText, const std::string& strFile, bool bOffer)
        {
            m_arrFileMessages.push_back(strText + "|" + strFile + "|" + (bOffer ? "offer" : "no offer"));
            // A file message lands in both lists, and fnOnMessage hears of it too.
            RecordMessage(strText, CMessageService::Icon::Warning);
            // Even with bDontStop set, the answer is false when the choice was not offered.
            return bOffer && bDontStop;
        });
    CMessageService::SetAskHook(
        [this](const std::string& strText)
        {
            m_arrQuestions.push_back(strText);
            return bAnswerYes;
        });
    CMessageService::SetPasswordHook(
        [this](const std::string& strFile, bool bRetry, bool bOfferRunChoices)
        {
            m_arrPasswords.push_back(strFile + (bRetry ? " again" : ""));
            m_arrPasswordOffers.push_back(bOfferRunChoices);
            if (arrPasswordAnswers.empty())
                return CMessageService::CPasswordAnswer{};
            // Copied before pop_front destroys the element. Answers are used up in order, one per
            // prompt.
            const CMessageService::CPasswordAnswer answer = arrPasswordAnswers.front();
            arrPasswordAnswers.pop_front();
            return answer;
        });
    CShellService::SetHook(
        [this](CShellService::Verb eVerb, const std::string& strPath)
        {
            {
                std::lock_guard lock(m_mutex);
                m_arrOpened.push_back((bMarkVerbs ? VerbMark(eVerb) : "") + strPath);
            }
            return bOpenerOpens.load();
        });
}

CHookRecorder::~CHookRecorder()
{
    CMessageService::SetHook({});
    CMessageService::SetFileHook({});
    CMessageService::SetAskHook({});
    CMessageService::SetPasswordHook({});
    CShellService::SetHook({});
}

void CHookRecorder::RecordMessage(const std::string& strText, CMessageService::Icon eIcon)
{
    // With bMarkWarnings set, a warning "x" is kept as "warning:x".
    m_arrMessages.push_back((bMarkWarnings && eIcon == CMessageService::Icon::Warning ? "warning:" : "") +
                            strText);
    // Called after the push, so the callback finds the message already in the list.
    if (fnOnMessage)
        fnOnMessage(strText);
}

std::vector<std::string> CHookRecorder::Opened() const
{
    // The copy is made under the lock, so the caller can walk it while more paths arrive.
    std::lock_guard lock(m_mutex);
    return m_arrOpened;
}

// Empties the records only: queued password answers, switches and fnOnMessage stay as they were.
void CHookRecorder::Clear()
{
    m_arrMessages.clear();
    m_arrFileMessages.clear();
    m_arrQuestions.clear();
    m_arrPasswords.clear();
    m_arrPasswordOffers.clear();
    std::lock_guard lock(m_mutex);
    m_arrOpened.clear();
}
