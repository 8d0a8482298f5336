#pragma once

#include <string>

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
    // The text of a list cell; empty when the row or column does not exist.
    virtual std::string GetCellText(int nRow, int nColumn) = 0;
    // Relabels a row's button and redraws its cell; false when the row or its button
    // no longer exists.
    virtual bool SetRowButtonCaption(int nRow, const std::string& strCaption) = 0;
};
