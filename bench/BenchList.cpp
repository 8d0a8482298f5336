// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the file list with many rows: the queue, its model and the list view (offscreen)
// with 10,000 entries whose page counts are known, then the list gone through from the top to
// the bottom a page at a time (Page Down: the list scrolls and selects the new current row),
// back up extending the selection (Shift+Page Up), and every row's box set at once (Ctrl+A
// and Space, then the header's box). For each step it gives the time the UI thread was busy
// with it, painting included: the longest and the median. And the resident memory the rows
// take.
//
//   QT_QPA_PLATFORM=offscreen vorlix-bench-list [--rows N]
#include "BenchSupport.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertQueue.h"
#include "desktop/MessageService.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace BenchSupport;

namespace
{
// The milliseconds the UI thread spends on fn, the events it posted and a paint of the list.
double Step(CXListCtrl& list, const std::function<void()>& fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    QApplication::processEvents();
    list.viewport()->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Key(QWidget* pWidget, int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers,
                    nKey == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, modifiers);
    QApplication::sendEvent(pWidget, &release);
}

void Click(QWidget* pWidget, const QPoint& pt)
{
    for (QEvent::Type eType : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        QMouseEvent event(eType, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), Qt::LeftButton,
                          eType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
    }
}

void PrintSteps(const char* pszWhat, const std::vector<double>& arrMs)
{
    if (arrMs.empty())
        return;
    std::printf("%s: %zu steps, longest %.2f ms, median %.2f ms\n", pszWhat, arrMs.size(),
                *std::max_element(arrMs.begin(), arrMs.end()), Median(arrMs));
}

double MiB(long nKiB)
{
    return static_cast<double>(nKiB) / 1024.0;
}
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    int nRows = 10000;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::string(argv[i]) == "--rows")
            nRows = std::max(1, std::atoi(argv[i + 1]));
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-XXXXXX");
    const std::string dir = work.path().toStdString() + "/";
    CVorlixRIV2AzovApp app;
    app.InitModuleFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    CMessageService::SetHook([](const std::string& strText, CMessageService::Icon)
                             { std::fprintf(stderr, "message: %s\n", strText.c_str()); });

    // The list never opens the files: small ones do, under names of different lengths.
    std::vector<std::string> files;
    for (int i = 0; i < nRows; ++i)
    {
        files.push_back(dir + "document " + std::to_string(i) +
                        std::string(static_cast<size_t>(i % 23), 'x') + ".pdf");
        std::FILE* out = std::fopen(files.back().c_str(), "wb");
        std::fputs("%PDF-1.4\n", out);
        std::fclose(out);
    }

    const long nRssBefore = CurrentMemoryKiB();
    CVorlixRIV2AzovView view(app, nullptr);
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();
    // The page counts come from this program rather than from worker processes, so that the
    // rows are all there and known before the list is measured.
    std::vector<int> arrAsked;
    view.Queue().SetInspector([&arrAsked](int nId, const std::string&) { arrAsked.push_back(nId); },
                              [](const std::vector<int>&) {});
    const long nRssView = CurrentMemoryKiB();

    const double add = Seconds(
        [&]
        {
            for (const auto& file : files)
                view.AddFile(file);
            QApplication::processEvents();
        });
    const double answer = Seconds(
        [&]
        {
            for (int nId : arrAsked)
                view.Queue().OnInspected(nId, {CInspectResult::EKind::Opened, 1 + nId % 900, ""});
            QApplication::processEvents();
        });
    CXListCtrl& list = view.List();
    list.viewport()->repaint();
    const long nRssRows = CurrentMemoryKiB();
    std::printf("%d rows: added in %.1f ms (%.3f ms a row), page counts shown in %.1f ms (%.3f ms a row)\n",
                list.GetItemCount(), add * 1e3, add * 1e3 / nRows, answer * 1e3, answer * 1e3 / nRows);
    std::printf(
        "resident memory: %.1f MiB before the window, %.1f MiB with the empty list, %.1f MiB with the "
        "rows (%.0f bytes a row for queue, model and list)\n",
        MiB(nRssBefore), MiB(nRssView), MiB(nRssRows),
        static_cast<double>(nRssRows - nRssView) * 1024.0 / nRows);

    list.setFocus();
    list.SetCurrentRow(0);
    QApplication::processEvents();
    std::vector<double> arrDown;
    for (int i = 0; i < nRows && list.currentIndex().row() < nRows - 1; ++i)
        arrDown.push_back(Step(list, [&] { Key(&list, Qt::Key_PageDown); }));
    PrintSteps("Page Down from the first row to the last, each selecting its row", arrDown);

    std::vector<double> arrUp;
    for (int i = 0; i < nRows && list.currentIndex().row() > 0; ++i)
        arrUp.push_back(Step(list, [&] { Key(&list, Qt::Key_PageUp, Qt::ShiftModifier); }));
    PrintSteps("Shift+Page Up back to the first row, the selection growing to every row", arrUp);
    std::printf("selected rows: %zu\n", list.GetSelectedRows().size());

    std::vector<double> arrBoxes;
    arrBoxes.push_back(Step(list, [&] { Key(&list, Qt::Key_A, Qt::ControlModifier); }));
    arrBoxes.push_back(Step(list, [&] { Key(&list, Qt::Key_Space); }));
    arrBoxes.push_back(Step(list, [&] { Key(&list, Qt::Key_Space); }));
    QWidget* pHeader = list.GetHeaderCtrl()->viewport();
    const QPoint ptHeaderBox(list.GetHeaderCtrl()->sectionViewportPosition(0) + 11, pHeader->height() / 2);
    arrBoxes.push_back(Step(list, [&] { Click(pHeader, ptHeaderBox); }));
    arrBoxes.push_back(Step(list, [&] { Click(pHeader, ptHeaderBox); }));
    std::printf(
        "every row's box at once: select all %.1f ms; Space off %.1f ms, on %.1f ms; header box off %.1f "
        "ms, on %.1f ms (checked rows now %d)\n",
        arrBoxes[0], arrBoxes[1], arrBoxes[2], arrBoxes[3], arrBoxes[4],
        list.GetHeaderCtrl()->GetCheckboxState(0) == CXCheckbox::kChecked ? nRows : -1);

    // What the main window asks of the view whenever the selection or a row changes.
    const double can = Seconds([&] { view.CanStartConvert(); });
    std::printf("CanStartConvert with %d rows (asked on each selection change by the main window): %.2f ms\n",
                nRows, can * 1e3);
    std::printf("resident memory after the steps: %.1f MiB (peak %.1f MiB)\n", MiB(CurrentMemoryKiB()),
                MiB(PeakMemoryKiB()));
    CMessageService::SetHook({});
    return 0;
}
