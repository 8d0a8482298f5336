#pragma once

// The program's document. The files to convert live in the list view's queue, so the
// document holds nothing and reads and writes nothing; it exists so that a file named
// on the command line can be "opened" as the current document without being queued.
class CVorlixRIV2AzovDoc
{
public:
    virtual ~CVorlixRIV2AzovDoc() = default;
};
