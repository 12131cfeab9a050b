#pragma once

#include <array>
#include <memory>

#include "core/worker_pool.h"
#include "develop_gpu/chains/chain.h"
#include "develop_gpu/gpu_developer.h"
#include "develop_gpu/gpu_system.h"
#include "platform/lazy_buffer.h"

namespace pav {

/// Takes frames to a device of either kind, through a chain, and back to the caller.
class DeviceDeveloper final : public GpuDeveloper {
public:
    explicit DeviceDeveloper(std::unique_ptr<GpuDevice> device) : device_(std::move(device)) {}
    ~DeviceDeveloper() override;

    /// Uploads the tables and makes the buffers of the size class.
    PavError SetUp(const GpuContextSetup& setup);

    PavError Develop(const GpuFrame& frame, const GpuOutput& output) override;
    void DevelopPipelined(const GpuPipelineStep& step) override;
    PavError FinishPipelined(const GpuFrame& frame, uint64_t stepNumber, const GpuOutput& output) override;
    PavError DeviceAllocate(void** buffer, uint32_t bytes) override;
    void DeviceDeallocate(void* buffer) override;

private:
    /// Where a downloaded frame waits for its turn in the queue.
    struct Staging {
        StagingMemory memory;
        size_t size = 0;
    };

    PavError StartInput(const GpuFrame& frame, DeviceBuffer& work);
    PavError RunChain(const GpuFrame& frame, const DeviceBuffer& work, ChainTarget target);
    PavError DevelopInto(const GpuFrame& frame, ChainTarget target);
    PavError DevelopToHost(const GpuFrame& frame, const GpuOutput& output);
    PavError DevelopToBuffer(const GpuFrame& frame, const GpuOutput& output);
    PavError DevelopToImage(const GpuFrame& frame, const GpuOutput& output);
    PavError StartStaging(const PavFrameRecord& record, const DeviceBuffer& work, Staging& staging);
    PavError DeliverToHost(const GpuFrame& frame, std::span<const std::byte> developed,
                           const GpuOutput& output);

    std::unique_ptr<GpuDevice> device_;
    GpuTables tables_;
    PavGpuBuffers buffers_;
    /// Each holds a frame's input and then its result. Outside the queue only the first is used.
    std::array<DeviceBuffer, 3> workBuffer_;
    std::array<Staging, 2> staging_;
    LazyBuffer downloaded_{kFrameBufferBytes};
    LazyBuffer resized_{kFrameBufferBytes};
    WorkerPool hostWorkers_;  ///< for the host resize
};

}  // namespace pav
