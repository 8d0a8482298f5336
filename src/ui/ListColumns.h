#pragma once

// The columns of the file list.
enum EListColumn : int
{
    COL_CHECK = 0,
    COL_FILE_NAME = 1,
    COL_SIZE = 2,
    COL_PAGES = 3,
    COL_BEGIN_PAGE = 4,
    COL_END_PAGE = 5,
    COL_RESULT = 6,
    COL_STATUS = 7, // what the row's last run did with it
    COL_COUNT = 8,
};
