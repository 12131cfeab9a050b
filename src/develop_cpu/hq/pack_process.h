#pragma once

#include "core/develop_block.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Debayered output: from the work buffers to RGB planes in the recorded gamma.
class PavHQ_PackProcess : public PavHQBaseProc {
public:
    explicit PavHQ_PackProcess(const PavDevelopBlock& block);

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    int ceiling_;
    CurveRef toneCurve_;
};

}  // namespace pav
