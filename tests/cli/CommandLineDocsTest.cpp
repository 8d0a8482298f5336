// SPDX-License-Identifier: GPL-3.0-or-later
// The help, the manual pages and the shell completions of the command line, all made from
// its table of options: each names every option, the pages render cleanly, the completion
// scripts parse and offer what each option takes.
#include "app/EncodingTable.h"
#include "cli/OptionTable.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace
{
std::string Doc(const std::string& strName)
{
    return VORLIX_CLIDOCS_DIR "/" + strName;
}

// True when strText holds strWord as a word of its own: "--ocr" is not in "--ocr-lang".
bool HasWord(const std::string& strText, const std::string& strWord)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w-])%1(?![\\w-])")
                                      .arg(QRegularExpression::escape(QString::fromStdString(strWord))));
    return QString::fromStdString(strText).contains(word);
}

std::string Roff(const std::string& strText)
{
    std::string text;
    for (char c : strText)
        text += c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

// A shell program on the search path; empty when it is not installed.
std::string Shell(const char* pszName)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(pszName)).toStdString();
}

// What a shell prints for a script run with -c.
CProcessResult RunShell(const std::string& strShell, const std::vector<std::string>& arrOptions,
                        const std::string& strScript)
{
    std::vector<std::string> args = arrOptions;
    args.insert(args.end(), {"-c", strScript});
    return TestUtil::RunProgram(strShell, args);
}
} // namespace

TEST(CommandLineDocsTest, EveryOptionIsInTheHelpTheManualPageAndEachCompletion)
{
    const std::string help =
        TestUtil::RunProgram(TestUtil::BinFolder() + "vorlix-pdftotext", {"--help"}).strOut;
    const std::string man = TestUtil::ReadFile(Doc("vorlix-pdftotext.1"));
    const std::string bash = TestUtil::ReadFile(Doc("vorlix-pdftotext.bash"));
    const std::string zsh = TestUtil::ReadFile(Doc("_vorlix-pdftotext"));
    const std::string fish = TestUtil::ReadFile(Doc("vorlix-pdftotext.fish"));
    for (const std::string* text : {&help, &man, &bash, &zsh, &fish})
        ASSERT_FALSE(text->empty());
    for (const COptionTable::COption& option : COptionTable::Options())
    {
        SCOPED_TRACE(option.pszLong);
        const std::string name = std::string("--") + option.pszLong;
        const std::string shortName = option.cShort ? std::string("-") + option.cShort : std::string();
        // The help shows both names and the value's name together.
        std::string shown = COptionTable::Names(option);
        if (option.pszValue)
            shown += std::string(" ") + option.pszValue;
        EXPECT_TRUE(HasWord(help, shown)) << help;
        EXPECT_NE(man.find("\\fB" + Roff(name) + "\\fR"), std::string::npos);
        EXPECT_TRUE(HasWord(bash, name));
        EXPECT_TRUE(HasWord(zsh, name));
        EXPECT_NE(fish.find(" -l " + std::string(option.pszLong) + " "), std::string::npos);
        if (shortName.empty())
            continue;
        EXPECT_NE(man.find("\\fB" + Roff(shortName) + "\\fR"), std::string::npos);
        EXPECT_TRUE(HasWord(bash, shortName));
        EXPECT_TRUE(HasWord(zsh, shortName));
        EXPECT_NE(fish.find(std::string(" -s ") + option.cShort + " "), std::string::npos);
    }
    // The exit statuses, with what each means.
    for (const COptionTable::CExitStatus& status : COptionTable::ExitStatuses())
    {
        const std::string code = std::to_string(status.nCode);
        EXPECT_NE(help.find("\n  " + code + "  " + std::string(status.pszMeaning).substr(0, 20)),
                  std::string::npos)
            << help;
        EXPECT_NE(man.find(".TP\n.B " + code + "\n"), std::string::npos) << man;
    }
    // Each completion offers every encoding by its name.
    for (int i = 0; i < CEncodingTable::kCount; ++i)
        for (const std::string* script : {&bash, &zsh, &fish})
            EXPECT_TRUE(HasWord(*script, CEncodingTable::GetEngineName(i)))
                << CEncodingTable::GetEngineName(i);
}

TEST(CommandLineDocsTest, ManualPagesRenderWithoutWarnings)
{
    const std::string man = Shell("man");
    if (man.empty())
        GTEST_SKIP() << "man is not installed";
    CScopedEnvironment env;
    env.Set("MANWIDTH", "80");
    const struct
    {
        const char* page;
        const char* seeAlso;
    } pages[] = {{"vorlix-pdftotext.1", "vorlix-pdf-to-text(1)"},
                 {"vorlix-pdf-to-text.1", "vorlix-pdftotext(1)"}};
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.page);
        const CProcessResult r =
            TestUtil::RunProgram(man, {"--warnings", "-E", "UTF-8", "-l", Doc(page.page)});
        EXPECT_EQ(r.nExit, 0);
        EXPECT_EQ(r.strErr, "");
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "SEE ALSO"})
            EXPECT_NE(r.strOut.find(std::string("\n") + section + "\n"), std::string::npos) << section;
        EXPECT_NE(r.strOut.find(page.seeAlso), std::string::npos) << r.strOut;
    }
}

// Each completion script parses in its shell; a shell that is not installed is skipped.
struct CShellCheck
{
    const char* shell;
    const char* parseOnly; // the shell's option to read a script without running it
    const char* script;
};

void PrintTo(const CShellCheck& check, std::ostream* pOut)
{
    *pOut << check.shell;
}

class CompletionScriptTest : public ::testing::TestWithParam<CShellCheck>
{
};

TEST_P(CompletionScriptTest, Parses)
{
    const std::string shell = Shell(GetParam().shell);
    if (shell.empty())
        GTEST_SKIP() << GetParam().shell << " is not installed";
    const CProcessResult r = TestUtil::RunProgram(shell, {GetParam().parseOnly, Doc(GetParam().script)});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr, "");
}

INSTANTIATE_TEST_SUITE_P(Shells, CompletionScriptTest,
                         ::testing::Values(CShellCheck{"bash", "-n", "vorlix-pdftotext.bash"},
                                           CShellCheck{"zsh", "-n", "_vorlix-pdftotext"},
                                           CShellCheck{"fish", "--no-execute", "vorlix-pdftotext.fish"}),
                         [](const auto& info) { return std::string(info.param.shell); });

// What bash offers, word by word, with the helpers of the bash-completion package standing in:
// _filedir says what it was asked for.
TEST(CommandLineDocsTest, BashOffersWhatEachOptionTakes)
{
    const std::string bash = Shell("bash");
    if (bash.empty())
        GTEST_SKIP() << "bash is not installed";
    CTestFolder data;
    for (const char* file : {"eng.traineddata", "fra.traineddata", "osd.traineddata"})
        TestUtil::WriteFile(data.File(file), "");
    CScopedEnvironment env;
    env.Set("TESSDATA_PREFIX", data.Path());
    const std::string setup =
        "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD;"
        " cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; split=false; }\n"
        "_filedir() { COMPREPLY=(\"files:$*\"); }\n"
        "source '" +
        Doc("vorlix-pdftotext.bash") +
        "'\n"
        "COMP_WORDS=(vorlix-pdftotext \"$@\"); COMP_CWORD=$#; COMPREPLY=()\n"
        "_vorlix_pdftotext; printf '%s\\n' \"${COMPREPLY[*]}\"\n";
    const struct
    {
        std::vector<std::string> words; // the last one is being completed
        const char* offered;
    } cases[] = {
        {{"-e", "UT"}, "UTF-8"},
        {{"a.pdf", "-e", "ISO-2022"}, "ISO-2022-CN ISO-2022-JP"},
        {{"--ocr-lang", ""}, "eng fra"},
        {{"--ocr-lang", "eng+f"}, "eng+fra"},
        {{"-o", ""}, "files:-d"},
        {{"--password-file", ""}, "files:"},
        {{"-j", ""}, ""},
        {{""}, "files:@(pdf|PDF)"},
        {{"--", "-"}, "files:@(pdf|PDF)"},
        {{"--pass"}, "--password-file --password-stdin"},
        {{"--ocr"}, "--ocr --ocr-lang"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.words.back());
        std::vector<std::string> args = {"-c", setup, "complete"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const CProcessResult r = TestUtil::RunProgram(bash, args);
        EXPECT_EQ(r.strErr, "");
        EXPECT_EQ(r.strOut, std::string(c.offered) + "\n");
    }
}

// What fish offers in a folder of PDF files and others: PDF files in either case and
// folders, never another file; the encoding names; the installed recognition languages.
TEST(CommandLineDocsTest, FishOffersWhatEachOptionTakes)
{
    const std::string fish = Shell("fish");
    if (fish.empty())
        GTEST_SKIP() << "fish is not installed";
    CTestFolder work, data;
    for (const char* file : {"a.pdf", "B.PDF", "c.txt"})
        TestUtil::WriteFile(work.File(file), "");
    std::filesystem::create_directory(work.File("sub"));
    for (const char* file : {"eng.traineddata", "fra.traineddata", "osd.traineddata"})
        TestUtil::WriteFile(data.File(file), "");
    CScopedEnvironment env;
    env.Set("TESSDATA_PREFIX", data.Path());
    const struct
    {
        const char* line;
        const char* offered; // each completion's first field, one a line
    } cases[] = {
        {"vorlix-pdftotext ", "B.PDF\na.pdf\nsub/\n"},
        {"vorlix-pdftotext -q --encoding UT", "UTF-8\n"},
        {"vorlix-pdftotext --ocr-lang ", "eng\nfra\n"},
        {"vorlix-pdftotext --ocr-lang=eng+f", "--ocr-lang=eng+fra\n"},
        {"vorlix-pdftotext -o ", "sub/\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        const CProcessResult r = RunShell(fish, {"--no-config"},
                                          "cd '" + work.Path() + "'; and source '" +
                                              Doc("vorlix-pdftotext.fish") + "'; and complete -C'" + c.line +
                                              "' | string replace -r '\\t.*' '' | env LC_ALL=C sort");
        EXPECT_EQ(r.strErr, "");
        EXPECT_EQ(r.strOut, c.offered);
    }
}
