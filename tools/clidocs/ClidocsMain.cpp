// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page and the shell completions of vorlix-pdftotext, made from the table
// of its options, into a folder:
//   vorlix-clidocs FOLDER VERSION DATE
#include "ManPage.h"
#include "ShellCompletion.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
bool Write(const std::string& strPath, const std::string& strText)
{
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file << strText;
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "vorlix-clidocs: cannot write '%s'\n", strPath.c_str());
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("Usage: vorlix-clidocs FOLDER VERSION DATE\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool bWritten = Write(folder + "vorlix-pdftotext.1", CManPage::Text(argv[2], argv[3])) &&
                          Write(folder + "vorlix-pdftotext.bash", CShellCompletion::Bash()) &&
                          Write(folder + "_vorlix-pdftotext", CShellCompletion::Zsh()) &&
                          Write(folder + "vorlix-pdftotext.fish", CShellCompletion::Fish());
    return bWritten ? 0 : 1;
}
