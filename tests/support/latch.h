#pragma once

#include <condition_variable>
#include <mutex>

namespace pav::test {

/// Stands in for std::latch, which in MinGW's libstdc++ 12 can miss its wake-up and wait for ever.
class Latch {
public:
    explicit Latch(int count) : count_(count) {}

    void CountDown() {
        const std::scoped_lock lock(mutex_);
        if (--count_ == 0) open_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        open_.wait(lock, [this] { return count_ <= 0; });
    }

    void ArriveAndWait() {
        CountDown();
        Wait();
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    int count_;
};

}  // namespace pav::test
