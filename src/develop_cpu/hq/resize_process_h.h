#pragma once

#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Keeps every second column of the planes, which gives a half-height picture its proportions back.
class PavHQ_ResizeProcess_H : public PavHQBaseProc {
public:
    /// Column `firstColumn` stays where it is, and the others close up on it.
    explicit PavHQ_ResizeProcess_H(int firstColumn) : firstColumn_(firstColumn) {}

    Area Needs(const Area& area) const override {
        return {SourceColumn(area.left), area.top, SourceColumn(area.right), area.bottom};
    }
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    int SourceColumn(int x) const { return firstColumn_ + 2 * (x - firstColumn_); }

    int firstColumn_;
};

}  // namespace pav
