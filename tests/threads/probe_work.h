// What a probe thread's Main does; shared by the probe and the tests that drive it.
#pragma once

enum ProbeWork {
  // Polls its break test like a render job, then raises its own stop request and returns.
  WORK_UNTIL_BREAK = 0,
  // Returns at once.
  WORK_ONCE = 1,
  // Waits for its input signal, then sets its output signal.
  WORK_RELAY = 2,
  // Takes a unit of its semaphore, marks itself done, gives the unit back.
  WORK_SEMAPHORE = 3,
  // Adds 1 to the shared counter a given number of times under the shared lock.
  WORK_COUNT_UNDER_LOCK = 4,
  // Merges its scene file into its document, handing the host its own thread.
  WORK_MERGE = 5,
};
