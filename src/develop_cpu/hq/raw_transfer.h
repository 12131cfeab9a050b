#pragma once

#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Codes a linear mosaic like a log one, so that the demosaic weighs edges alike at every brightness. The
/// white balance undoes it.
class PavHQ_RawTransfer : public PavHQBaseProc {
public:
    void Run(PavHQProcContext& context, const Area& area) const override {
        for (int y = area.top; y < area.bottom; ++y) {
            ApplyCurve({.values = RawTransferTable()}, context.input.At(area.left, y), area.Width());
        }
    }
};

}  // namespace pav
