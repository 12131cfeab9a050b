#pragma once

#include <cstdint>

#include "container/movie/img_processing_set.h"
#include "container/single_frame/camera_records.h"

namespace pav {

/// The values of `modelCode` that some rule singles out.
enum : uint32_t {
    kModelFir = 4,
    kModelAlder = 5,
    kModelHazel = 6,
    kModelElm = 7,
    kModelCedar = 9,
    kModelMovie129 = 129,
    kModelMovieBT2020 = 130,  ///< Adjusts its colours in the luma and chroma of BT.2020.
    kModelMovie131 = 131,
    kModelUnset = 255,
    kModelOtherMovie = 1024,
    kModelUpdatedFir = 0x89290004,
    kModelUpdatedJuniper = 0x89290014,
    kModelEarlyFirmware = 0x89290024,  ///< A Fir or Juniper whose frames do not allow an ISO change.
};

/// The capture record's code, except for the two cameras that are told apart by their firmware.
uint32_t SingleFrameModelCode(const _PavMt1CaptureMetadata& capture, const _PavMt1DeviceInfo& device);

/// The code that development goes by.
uint32_t MovieModelCode(const OskImgProcessingSet& movie);

/// The code that hosts are told, which calls more cameras an Alder.
uint32_t ReportedMovieModelCode(const OskImgProcessingSet& movie);

}  // namespace pav
