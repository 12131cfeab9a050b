// The standard chain's device program: every kernel of the files included here.

#include "develop_gpu/kernels/std/horizontal_pass.h"
#include "develop_gpu/kernels/std/output.h"
#include "develop_gpu/kernels/std/preprocess.h"
#include "develop_gpu/kernels/std/vertical_pass.h"
