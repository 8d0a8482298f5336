// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the text files of a run go: beside their sources, or all into one folder. Into a
// folder, a run may keep the sources' folder structure: a source below strTreeRoot then
// gets the folder of its own below that root, under strFolder, so that same-named sources of
// different folders, and separate runs over parts of one tree, never share a text file.
struct COutputRule
{
    bool bToFolder = false;
    std::string strFolder; // the folder, with or without its closing '/'
    // With bToFolder: the root whose structure every source keeps; empty for none (each
    // source may then still bring a root of its own, COutputNames::Path).
    std::string strTreeRoot = {};
    // With bToFolder: the folders of a text file below strFolder, and strFolder itself, are
    // made when missing. Kept folder structures need it.
    bool bMakeFolders = false;
};
