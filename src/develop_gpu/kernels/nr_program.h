// The pyramid noise reduction's device program: every kernel of the files included here.

#include "develop_gpu/kernels/nr/chroma.h"
#include "develop_gpu/kernels/nr/luminance.h"
