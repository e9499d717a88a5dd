// Work that must run on the window's thread, asked for from any thread: a job thread waits
// there until the window thread has done it.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <future>

namespace hexaform::desktop {

template <class Work>
auto onWindowThread(Work work) -> decltype(work()) {
  if (QThread::currentThread() == qApp->thread()) return work();
  std::promise<decltype(work())> done;
  auto result = done.get_future();
  QMetaObject::invokeMethod(
      qApp, [&] { done.set_value(work()); }, Qt::QueuedConnection);
  return result.get();
}

}  // namespace hexaform::desktop
