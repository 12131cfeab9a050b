#include "container/util/lock.h"

#include <utility>

namespace pav {

CUAutoLock::CUAutoLock(std::shared_ptr<CULockAbstract> lock) noexcept : lock_(std::move(lock)) {
    try {
        if (lock_) lock_->Lock();
    } catch (...) {
        // A lock that was never taken must not be released.
        lock_.reset();
    }
}

CUAutoLock::~CUAutoLock() {
    try {
        if (lock_) lock_->Unlock();
    } catch (...) {
        // A destructor has nobody to tell.
    }
}

}  // namespace pav
