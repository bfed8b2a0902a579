#pragma once
// One background thread for an outside SDK's asynchronous work. A new task waits for the
// one before it; the destructor waits for the last, so a service that owns a worker is
// never destroyed under a task still running on it.

#include <functional>
#include <thread>

namespace gw {

class WorkerThread {
  public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Run(std::function<void()> task) {
        Join();
        thread_ = std::thread(std::move(task));
    }
    // Waits until the task running now, if any, has finished.
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

}  // namespace gw
