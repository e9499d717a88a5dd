// Gadget and command IDs of the probe dialog, shared by the probe plug-in and its tests.
#pragma once

enum {
  PROBE_COMMAND = 1059001,
  PROBE_LAYOUT = 20000,
  PROBE_GROUP_TOP = 20001,
  PROBE_PRESS = 20002,
  PROBE_PATH = 20003,
  PROBE_OPTION = 20004,
  PROBE_GROUP_STATUS = 20005,
  PROBE_STATUS = 20006,
  PROBE_PROGRESS = 20007,
  PROBE_IMAGE = 20008,
  PROBE_HIDE = 20010,        // hides or shows the status group
  PROBE_READ = 20012,        // reads the path field back into the status
  PROBE_TIMER = 20013,       // starts a 50 ms timer
  PROBE_SHOW_IMAGE = 20014,  // shows the file of the path field in the image button
  PROBE_AMOUNT = 20015,      // a percent field
  PROBE_TIMER_MS = 50,
};
