#pragma once

class CVorlixRIV2AzovApp;
class CConvertQueue;
class CStopEvent;
class IConvertRun;

// Everything one conversion run works with: the settings, the queue, the run's display
// and its stop signal.
struct CConvertJob
{
    const CVorlixRIV2AzovApp& app;
    CConvertQueue& queue;
    IConvertRun& run;
    const CStopEvent& stop;
};
