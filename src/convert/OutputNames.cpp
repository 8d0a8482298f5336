// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/OutputNames.h"

#include "app/Path.h"
#include "convert/ConvertFile.h"
#include "convert/OutputRule.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

// The path from the current folder, normal, and without a closing '/' (but "/" itself).
fs::path Normal(const std::string& strPath)
{
    // With an error code the call does not throw for a file system error; the path is then
    // normalised as it was given.
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(strPath), ec);
    if (ec)
        path = fs::path(strPath);
    path = path.lexically_normal();
    // "/a/b/" has no file name after its last '/', so its parent "/a/b" is taken. The root itself
    // stays as it is.
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path;
}

// The folders of strFolder below strRoot ("." for the root itself); nothing when it is not
// below it.
std::optional<fs::path> Below(const fs::path& root, const fs::path& folder)
{
    const fs::path relative = folder.lexically_relative(root);
    // For the root "/a/b", the folder "/a/b/c" gives "c" and "/a/x" gives "../x", which is
    // refused. Only a whole first part ".." counts, so a folder named "..x" is accepted. An empty
    // result means that no relative path exists.
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

fs::path Resolved(const fs::path& path)
{
    // weakly_canonical accepts a path whose last parts do not exist. On an error the path is used
    // unresolved.
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved;
}
} // namespace

std::string COutputNames::Key(const std::string& strPath)
{
    // Works on the text alone: the disk is not read and links are not followed.
    return std::filesystem::path(strPath).lexically_normal().string();
}

std::string COutputNames::Numbered(const std::string& strPath, int n)
{
    const auto slash = strPath.rfind('/');
    const auto dot = strPath.rfind('.');
    // A dot counts only inside the last name and not as its first character after a '/'. So
    // "a.b/x" becomes "a.b/x (2)" and "d/.txt" becomes "d/.txt (2)".
    const bool bHasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = " (" + std::to_string(n) + ")";
    return bHasExtension ? strPath.substr(0, dot) + suffix + strPath.substr(dot) : strPath + suffix;
}

std::optional<std::string> COutputNames::KeptTreePath(const std::string& strFolder,
                                                      const std::string& strRoot,
                                                      const std::string& strSource)
{
    const fs::path root = Normal(strRoot);
    const fs::path source = Normal(strSource);
    // The root itself, or a path without a file name, has no place below the root.
    if (!source.has_filename() || source == root)
        return std::nullopt;
    std::optional<fs::path> relative = Below(root, source.parent_path());
    if (!relative)
        relative = Below(Resolved(root), Resolved(source.parent_path()));
    if (!relative)
        return std::nullopt;
    std::string path = strFolder;
    if (path.empty() || path.back() != '/')
        path += '/';
    // A source directly in the root gives ".", which would only add a needless "./" to the path.
    if (*relative != ".")
        path += relative->generic_string() + "/";
    return path + CPath(source.string()).GetFileTitle() + ".txt";
}

std::string COutputNames::Path(const COutputRule& rule, const std::string& strSource,
                               const std::string& strRoot)
{
    // A root given for this source goes before the rule's own.
    const std::string& root = strRoot.empty() ? rule.strTreeRoot : strRoot;
    if (rule.bToFolder && !root.empty())
        if (std::optional<std::string> path = KeptTreePath(rule.strFolder, root, strSource))
            return *path;
    return MakeOutputPath(rule, strSource);
}

std::vector<std::string> COutputNames::Assign(const COutputRule& rule,
                                              const std::vector<std::string>& arrSources)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    names.reserve(arrSources.size());
    for (const auto& source : arrSources)
    {
        const std::string first = Path(rule, source);
        std::string name = first;
        // Each try numbers the first name, not the last try. Sources that want "x.txt", "x.txt"
        // and "x (2).txt" get "x.txt", "x (2).txt" and "x (2) (2).txt".
        for (int n = 2; taken.count(Key(name)); ++n)
            name = Numbered(first, n);
        taken.insert(Key(name));
        // Added in the order of the sources, so a name and its source share an index.
        names.push_back(name);
    }
    return names;
}
