/*
 * A process-wide gate counts the file writes under way and lets closeAll wait them out.
 */
#include "file_write.h"

#include <condition_variable>
#include <mutex>

namespace hexaform {

namespace {

std::mutex gateMutex;
std::condition_variable gateChanged;
int writing = 0;
bool ending = false;

}  // namespace

FileWrite::FileWrite() {
  std::unique_lock lock(gateMutex);
  gateChanged.wait(lock, [] { return !ending; });
  ++writing;
}

FileWrite::~FileWrite() {
  std::lock_guard lock(gateMutex);
  --writing;
  gateChanged.notify_all();
}

void FileWrite::closeAll() {
  std::unique_lock lock(gateMutex);
  // Nothing clears this, so a FileWrite constructed from here on blocks its thread for good.
  ending = true;
  gateChanged.wait(lock, [] { return writing == 0; });
}

}  // namespace hexaform
