#pragma once

#include "convert/ConvertItem.h"

#include <vector>

class CVorlixRIV2AzovApp;
class CStopEvent;
class IConvertRun;

// Everything one conversion run works with: the settings, the files to convert (decided
// before the worker starts), the run's display and its stop signal.
struct CConvertJob
{
    const CVorlixRIV2AzovApp& app;
    std::vector<CConvertItem> items;
    IConvertRun& run;
    const CStopEvent& stop;
};
