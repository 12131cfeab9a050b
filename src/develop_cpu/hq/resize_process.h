#pragma once

#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Stretches the work buffers to twice their rows: row y becomes row 2y, and a cubic fills the rows between.
class PavHQ_ResizeProcess : public PavHQBaseProc {
public:
    /// The cubic's overshoot is cut to 0 and `ceiling` in luma, and to half of it either way in chroma.
    explicit PavHQ_ResizeProcess(int ceiling) : ceiling_(ceiling) {}

    Area Needs(const Area& area) const override {
        return {area.left, (area.top >> 1) - 1, area.right, ((area.bottom - 1) >> 1) + 3};
    }
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    int ceiling_;
};

}  // namespace pav
