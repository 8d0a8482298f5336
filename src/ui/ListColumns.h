// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The columns of the file list, in the model's order. The Folder column is shown only when the
// user asks for it, and then beside File Name.
enum EListColumn : int
{
    COL_CHECK = 0,
    COL_FILE_NAME = 1,
    COL_SIZE = 2,
    COL_PAGES = 3,
    COL_BEGIN_PAGE = 4,
    COL_END_PAGE = 5,
    COL_RESULT = 6,
    COL_STATUS = 7, // what the row's last run did with it; the last column on screen
    COL_FOLDER = 8, // the folder of the file, to tell same-named files apart
    COL_COUNT = 9,
};
