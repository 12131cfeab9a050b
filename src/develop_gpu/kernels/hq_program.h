// The high-quality chain's device program: every kernel of the files included here.

#include "develop_gpu/kernels/hq/aberration.h"
#include "develop_gpu/kernels/hq/color.h"
#include "develop_gpu/kernels/hq/demosaic.h"
#include "develop_gpu/kernels/hq/detail.h"
#include "develop_gpu/kernels/hq/distortion.h"
#include "develop_gpu/kernels/hq/luma_chroma.h"
#include "develop_gpu/kernels/hq/output.h"
#include "develop_gpu/kernels/hq/raw_correction.h"
#include "develop_gpu/kernels/hq/resize.h"
