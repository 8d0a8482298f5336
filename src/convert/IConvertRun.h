#pragma once

#include <string>

struct CEntryOutcome;

// What a conversion worker needs from whoever shows the run: the progress dialog on the
// desktop, the terminal for the command line, a recorder in tests. Every call may come
// from the worker thread; the implementation carries it out where it belongs.
class IConvertRun
{
public:
    virtual ~IConvertRun() = default;

    // Replaces the message line.
    virtual void SetMessageText(const std::string& strText) = 0;
    // Shows a message with an OK button and returns when the user has closed it.
    virtual void ShowMessage(const std::string& strText) = 0;
    // Stops the busy indicator.
    virtual void StopBusy() = 0;
    // Ends the run's dialog with OK.
    virtual void EndRun() = 0;
    // Records how the conversion of queue entry nEntry ended. A run that converts files
    // outside any queue has nothing to record.
    virtual void SetOutcome(int /*nEntry*/, const CEntryOutcome& /*outcome*/) {}
};
