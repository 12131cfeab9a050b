// The standard chain's device program: every kernel of the files included here.

#include "develop_gpu/kernels/dialect.h"
