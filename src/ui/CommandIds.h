#pragma once

// The list view's commands, by which the main window hands them to the view
// (CVorlixRIV2AzovView::OnCommand and IsCommandEnabled).
enum ECommandId : int
{
    ID_FILE_REMOVE = 32771,
    ID_FILE_REMOVE_ALL = 32772,
    ID_FILE_CONVERT_START = 32773,
};
