#pragma once

#include "PavSdk.h"
#include "support/host_request.h"

namespace pav::test {

/// A small compressed frame that keeps as much of the library busy as one request can: lens corrections, a 3D
/// LUT and a resize. Each `shot` gives another picture.
HostRequest PictureRequest(PavDebayerSetting chain, PavFormatId format, int shot = 0);

/// The raw samples of such a frame, which is all that an asynchronous job can deliver.
HostRequest RawSamplesRequest(int shot = 0);

/// PavGetImageAsync, and the wait for its job: the failure of either, or else the job's result. Allocates
/// nothing.
PavError GetImageThroughJob(PavProcessRef ref, const HostRequest& request, Bytes& output);

}  // namespace pav::test
