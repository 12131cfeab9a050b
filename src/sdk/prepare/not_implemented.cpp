/*
 * Answers for a set of SDK entry points without doing any work. Those with a PavError result
 * return kPavError_NotImplemented at once, whatever their arguments, so pointers are not followed
 * and outputs are not written.
 */
#include "sdk/frame_queries.h"
#include "sdk/prepare/prepare_frame.h"
#include "sdk/validation.h"

namespace pav {

// clang-format off
PavError PavValidateParams(FrameRequest&, uint32_t, uint32_t) { return kPavError_NotImplemented; }
// The id behind the last pointer keeps its old value, so a caller must look at the error before
// reading it.
PavError PavGetFormatIdCore(const void*, uint32_t, uint32_t*) { return kPavError_NotImplemented; }
PavError PavGetImageInfoCore(uint32_t, const void*, uint32_t, uint32_t, void*) { return kPavError_NotImplemented; }
PavError PavGetOutImageSizeCore(const PavResParam*, uint32_t*, uint32_t*, const void*, uint32_t) { return kPavError_NotImplemented; }
PavError PavCreateHeaderPackCore(const PavHeaderItem*, int32_t, void*, int32_t, uint32_t*) { return kPavError_NotImplemented; }
PavError DescribeAcesIDT(const PavDevelopBlock&, uint32_t&, char*) { return kPavError_NotImplemented; }
// Has no result to report through: the colour space and the text stay as the caller set them.
void DescribeColorSpace(const PavDevelopBlock&, PavColorSpace&, char*) {}
PavError PavPrepareFrame(const FrameRequest&, uint32_t, const ConversionTables&, std::span<const FrameShare>) { return kPavError_NotImplemented; }
PavError PavPrepareFrameFromHeader(const FrameRequest&, uint32_t, const ConversionTables&, const FrameShare&) { return kPavError_NotImplemented; }
PavError CheckInputHoldsFrame(const PavFrameRecord&, uint32_t) { return kPavError_NotImplemented; }
// clang-format on

}  // namespace pav
