// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets or unsets environment variables for one scope and puts them back at its end.
class CScopedEnvironment
{
public:
    CScopedEnvironment() = default;
    // A copy would put back the same saved values a second time, when its own scope ends.
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;
    ~CScopedEnvironment()
    {
        // Undo runs newest first, because a name may be set more than once. With A=1 outside,
        // Set(A, 2) then Set(A, 3) saves 1 and then 2, so going backwards writes 2 and ends on 1;
        // going forwards would leave 2.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    // nullopt unsets the variable.
    void Set(const std::string& strName, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(strName.c_str());
        // The old value is copied before the change below, which may invalidate getenv's pointer.
        // An unset variable is saved as nullopt, distinct from one set to an empty string.
        m_saved.emplace_back(strName, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(strName.c_str(), value->c_str(), 1);
        else
            unsetenv(strName.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
