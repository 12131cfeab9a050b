#pragma once

#include <cstdint>

// A program that links faults.cpp sends every allocation and thread start through it.
namespace pav::test {

enum class Resource {
    kMemory,  ///< operator new, and the reserving and committing of address space
    kThread,
};

enum class Outage { kOnce, kLasting };

/// While this lives, the request for a resource that comes after `granted` others fails, on whichever thread.
class Fault {
public:
    Fault(Resource resource, int64_t granted, Outage outage);
    ~Fault();
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

    bool Struck() const;

private:
    Resource resource_;
};

/// The allocations and reservations that have not been given back. A running thread holds one.
int64_t BlocksInUse();

}  // namespace pav::test
