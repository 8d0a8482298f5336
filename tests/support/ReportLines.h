// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

namespace TestUtil
{
// The objects of a report in JSON Lines, one for each line; an empty object stands for a
// line that is not one.
inline std::vector<QJsonObject> ReportLines(const std::string& strReport)
{
    std::vector<QJsonObject> lines;
    std::size_t nStart = 0;
    while (nStart < strReport.size())
    {
        std::size_t nEnd = strReport.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strReport.size();
        const QByteArray line = QByteArray::fromStdString(strReport.substr(nStart, nEnd - nStart));
        lines.push_back(QJsonDocument::fromJson(line).object());
        nStart = nEnd + 1;
    }
    return lines;
}

inline std::string Str(const QJsonObject& object, const char* pszKey)
{
    return object.value(QLatin1String(pszKey)).toString().toStdString();
}
} // namespace TestUtil
