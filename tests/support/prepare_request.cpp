/*
 * Takes a host request through parameter conversion, validation and preparation in that order, and
 * keeps one set of conversion tables for the whole program.
 */
#include "support/prepare_request.h"

#include <vector>

#include "core/error.h"
#include "platform/paths.h"
#include "sdk/validation.h"

namespace pav::test {

const ConversionTables& HostTables() {
    // A static local is built once, even if several threads get here together. The pool lasts only
    // as long as the building.
    static const ConversionTables kTables = [] {
        WorkerPool pool(2);
        ConversionTables tables = {std::make_shared<ToneCurveTables>(pool)};
        LoadLutDirectory(PavGetModulePath(kLutFolderName), tables.luts, pool);
        return tables;
    }();
    return kTables;
}

PavError PrepareRequest(const HostRequest& request, uint32_t deviceKind, std::span<PavFrameRecord> records,
                        const ConversionTables& tables, ShotMemory* memory) {
    FrameRequest checked = {request.layout, request.data.data(), static_cast<uint32_t>(request.data.size()),
                            request.header.data(), static_cast<uint32_t>(request.header.size())};
    PAV_TRY(ConvertParamRecords(&checked.devParam, &checked.resParam, &request.devParam, &request.resParam));
    PAV_TRY(PavValidateParams(checked, deviceKind, kPavProcessType_DecompressAndDevelop));

    // Used when the caller passes no memory. All shares point to the same one, and it ends with
    // this call, so nothing carries over to a later frame.
    ShotMemory forgotten;
    std::vector<FrameShare> shares;
    shares.reserve(records.size());
    for (PavFrameRecord& record : records)
        shares.push_back({&record, memory != nullptr ? memory : &forgotten});
    return PavPrepareFrame(checked, deviceKind, tables, shares);
}

std::span<const uint8_t> InputOf(const PavFrameRecord& frame) {
    return {static_cast<const uint8_t*>(frame.inData) + frame.dataOffset, UncompressedInputBytes(frame)};
}

}  // namespace pav::test
