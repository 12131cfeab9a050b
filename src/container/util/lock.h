#pragma once

#include <memory>
#include <mutex>

#include "container/util/object.h"

namespace pav {

/// A lock that excludes nobody, and the base of those that do.
class CULockAbstract : public CUObject {
public:
    virtual void Lock() {}
    virtual void Unlock() {}
};

/// A lock that the thread holding it may take again.
class CURecursiveLock : public CULockAbstract {
public:
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

/// Holds a lock, which may be null, for its own lifetime. What the lock throws is dropped.
class CUAutoLock : public CUObject {
public:
    explicit CUAutoLock(std::shared_ptr<CULockAbstract> lock) noexcept;
    CUAutoLock(const CUAutoLock&) = delete;
    CUAutoLock& operator=(const CUAutoLock&) = delete;
    ~CUAutoLock() override;

private:
    std::shared_ptr<CULockAbstract> lock_;
};

}  // namespace pav
