#pragma once

#include <string>
#include <utility>
#include <vector>

// The files the user collected: one source path per list row, the checked rows a batch
// run converts, and the output paths of the last batch run.
class CConvertQueue
{
public:
    using ConvertEntry = std::pair<int, std::string>; // row index, source path

    std::vector<std::string> m_arrSourcePaths;
    std::vector<ConvertEntry> m_arrConvertPaths;
    std::vector<std::string> m_arrResultPaths;
};
