// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/OutputNames.h"

#include "convert/ConvertFile.h"

#include <filesystem>
#include <set>

std::string COutputNames::Key(const std::string& strPath)
{
    return std::filesystem::path(strPath).lexically_normal().string();
}

std::string COutputNames::Numbered(const std::string& strPath, int n)
{
    const auto slash = strPath.rfind('/');
    const auto dot = strPath.rfind('.');
    const bool bHasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = " (" + std::to_string(n) + ")";
    return bHasExtension ? strPath.substr(0, dot) + suffix + strPath.substr(dot) : strPath + suffix;
}

std::vector<std::string> COutputNames::Assign(const COutputRule& rule,
                                              const std::vector<std::string>& arrSources)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    names.reserve(arrSources.size());
    for (const auto& source : arrSources)
    {
        const std::string first = MakeOutputPath(rule, source);
        std::string name = first;
        for (int n = 2; taken.count(Key(name)); ++n)
            name = Numbered(first, n);
        taken.insert(Key(name));
        names.push_back(name);
    }
    return names;
}
