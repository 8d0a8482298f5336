// Compares the cost of converting PDF files through ConvertFile with the engine's own
// command-line tool on the same files, pages and encoding.
//
//   vorlix-bench-convert [--repeat N] [--save DIR] [FILE.pdf ...]
//
// Without files it generates a set of multi-page documents (kept in DIR with --save). For each file it prints
// the median wall time of: ConvertFile in this process, the vorlix-pdftotext program, and pdftotext; then the
// ratios against pdftotext.
#include "QuietRun.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "support/PdfBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

double MedianSeconds(int nRepeat, const std::function<void()>& fn)
{
    std::vector<double> times;
    for (int i = 0; i < nRepeat; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void RunProcess(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
}

std::string MakeDocument(const std::string& path, int nPages, int nLines)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Helvetica");
    const int g = pdf.AddSimpleFont("Times-Roman");
    for (int p = 1; p <= nPages; ++p)
    {
        std::vector<CPdfBuilder::Text> texts;
        for (int l = 0; l < nLines; ++l)
        {
            const double y = 760 - l * 14.0;
            texts.push_back(
                {f, 50, y, 10, "Line " + std::to_string(l) + " of page " + std::to_string(p) + ":"});
            texts.push_back({g, 160, y, 10, "the quick brown fox jumps over the lazy dog 0123456789"});
            texts.push_back({f, 470, y, 10, std::to_string(p * 1000 + l)});
        }
        pdf.AddPage(texts);
    }
    pdf.Save(path);
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    int nRepeat = 5;
    std::string strSave; // a folder that keeps the generated documents
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--save" && i + 1 < argc)
            strSave = argv[++i];
        else
            files.push_back(a);
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-XXXXXX");
    const std::string dir = work.path().toStdString() + "/";
    if (files.empty())
    {
        const std::string docs = strSave.empty() ? dir : strSave + "/";
        files.push_back(MakeDocument(docs + "doc50.pdf", 50, 50));
        files.push_back(MakeDocument(docs + "doc200.pdf", 200, 50));
        files.push_back(MakeDocument(docs + "doc500.pdf", 500, 40));
    }

    CVorlixRIV2AzovApp app;
    app.InitModuleFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2;
    app.m_nOutputPath = 1;
    app.m_strSavePath = dir + "ours";
    QDir().mkpath(QString::fromStdString(app.m_strSavePath));
    QDir().mkpath(QString::fromStdString(dir + "cli"));
    QDir().mkpath(QString::fromStdString(dir + "ref"));
    CQuietRun run;
    const QString cli = QString::fromStdString(app.m_strModuleFolder + "vorlix-pdftotext");

    std::printf("%-28s %10s %10s %10s %9s %9s\n", "file", "ConvertFile", "our CLI", "pdftotext", "in-proc",
                "CLI");
    double sumOurs = 0, sumCli = 0, sumRef = 0;
    for (const auto& file : files)
    {
        const QString qfile = QString::fromStdString(file);
        const double ours =
            MedianSeconds(nRepeat, [&] { ConvertFile(app, run, file, CRangeRules::Batch(file)); });
        const double ourCli = MedianSeconds(
            nRepeat,
            [&] {
                RunProcess(cli, {"-q", "-e", "UTF-8", "-o", QString::fromStdString(dir + "cli"), qfile});
            });
        const double ref = MedianSeconds(
            nRepeat,
            [&]
            {
                RunProcess("pdftotext", {"-layout", "-eol", "dos", "-enc", "UTF-8", "-f", "1", "-l", "1000",
                                         "-q", qfile, QString::fromStdString(dir + "ref/out.txt")});
            });
        sumOurs += ours;
        sumCli += ourCli;
        sumRef += ref;
        const std::string name = file.substr(file.rfind('/') + 1);
        std::printf("%-28s %9.1fms %8.1fms %8.1fms %8.3fx %8.3fx\n", name.c_str(), ours * 1e3, ourCli * 1e3,
                    ref * 1e3, ours / ref, ourCli / ref);
    }
    std::printf("%-28s %9.1fms %8.1fms %8.1fms %8.3fx %8.3fx\n", "total", sumOurs * 1e3, sumCli * 1e3,
                sumRef * 1e3, sumOurs / sumRef, sumCli / sumRef);
    std::printf("(median of %d runs; ratios are against pdftotext; below 1.05 is within 5%%)\n", nRepeat);
    return 0;
}
