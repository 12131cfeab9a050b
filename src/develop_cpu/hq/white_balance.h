#pragma once

#include <array>

#include "core/frame_record.h"
#include "develop_cpu/common/sample_table.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/bayer_sites.h"

namespace pav {

/// Linearises, balances and exposes the mosaic in place, for the setting that does so before the demosaic.
class PavHQ_WhiteBalance : public PavHQBaseProc {
public:
    explicit PavHQ_WhiteBalance(const PavFrameRecord& frame);

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    const SampleTable& TableAt(int x, int y) const;

    BayerPattern pattern_;
    std::array<SampleTable, 4> tables_;  ///< by kR, kG1, kG2 and kB
};

}  // namespace pav
