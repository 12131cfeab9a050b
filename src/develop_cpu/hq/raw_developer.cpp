#include "develop_cpu/hq/raw_developer.h"

namespace pav {

struct PavHQ_RawDeveloper::State {};

PavHQ_RawDeveloper::PavHQ_RawDeveloper(WorkerPool&) {}
PavHQ_RawDeveloper::~PavHQ_RawDeveloper() = default;

PavError PavHQ_RawDeveloper::Develop(const PavFrameRecord&, const RawMosaic&, const RgbRowSink&) {
    return kPavError_NotImplemented;
}

}  // namespace pav
