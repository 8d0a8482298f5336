#pragma once

#include <memory>
#include <string>

class PDFDoc;

// One PDF document opened by the engine, without passwords.
class CEngineDocument
{
public:
    explicit CEngineDocument(const std::string& strPath);
    ~CEngineDocument();
    CEngineDocument(const CEngineDocument&) = delete;
    CEngineDocument& operator=(const CEngineDocument&) = delete;

    // False for anything the engine cannot open, a document that needs a user password
    // included.
    bool IsOk() const;
    // The document's own copy permission (an owner password is not assumed).
    bool OkToCopy() const;
    int GetNumPages() const;

    // Appends pages nFirst..nLast as text in physical layout, with CR LF line ends and a
    // form feed after each page, to the file at strOutput, in the encoding of the current
    // engine session. Returns false when the text output could not open the file, in
    // which case nothing is rendered.
    bool WriteText(const std::string& strOutput, int nFirst, int nLast);

private:
    std::unique_ptr<PDFDoc> m_pDoc;
};
