#pragma once

// Command identifiers of the program; menus, ribbon and handlers share them.
enum ECommandId : int
{
    ID_APP_ABOUT = 57664,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_APP_EXIT = 57665,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_LAST = 57631,
    ID_FILE_REMOVE = 32771,
    ID_FILE_REMOVE_ALL = 32772,
    ID_FILE_CONVERT_START = 32773,
    ID_FILE_CONVERT_STOP = 32774,
};
