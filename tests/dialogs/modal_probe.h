// The probe plug-in's modal, sub- and progress dialogs: their command and gadget IDs, and what
// the progress dialog's work was told and did, shared by the probe and its tests.
#pragma once

#include "hxf_types.h"

enum {
  PROBE_RANGE_COMMAND = 1059002,
  PROBE_PROGRESS_COMMAND = 1059003,
  PROBE_HOLDER_COMMAND = 1059004,
  PROBE_COUNT = 21001,  // an integer, 1 to 100 on confirm
  PROBE_SHARE = 21002,  // a percentage, above 0 on confirm
  PROBE_LIMIT = 21003,  // the sub-dialog's field, ranged 0 to 100
  PROBE_HOLDER_TEXT = 21004,
  PROBE_HOLDER_SUB = 21005,
};

struct ProgressSteer {
  int32 percentMilli;  // the next SetPercent in thousandths; -1: none
  int32 finish;        // the work returns
  int32 callWanted;    // the worker hands a function to the main thread
  int32 inCall;        // the worker waits in CallFromMainThread
  int32 callAnswer;    // 1: the function's answer came back, 2: null came back
  int32 callOnMain;    // the function ran on the main thread
  int32 workRunning, workReturned, opened;
};

#ifdef __cplusplus
// Registered and freed by the probe's lifecycle.
Bool RegisterModalProbes();
void FreeModalProbes();
#endif
