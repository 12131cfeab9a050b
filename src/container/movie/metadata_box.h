#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "container/movie/box.h"
#include "container/movie/quor_variant.h"
#include "container/movie/tiff_directory.h"

namespace pav {

/// The uuid box with the camera's own metadata: TIFF directories, a thumbnail and small private records.
///
/// Of two children of one type the later counts. A record too short for its fields reads as absent.
class OskOrsanMetadataBox {
public:
    static constexpr uint32_t kType = FourCc("uuid");
    static constexpr uint32_t kORCV = FourCc("ORCV");

    /// Bytes that do not start with a uuid box are taken as its children.
    bool Parse(ByteSpan box);

    /// TIFF tags are answered by the OMT box that `boxType` names or by the first that has them, and the keys
    /// of `property::PrivateRecords` by their records.
    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const;

private:
    bool ParseChild(uint32_t type, ByteSpan child);
    bool ParseOCTPAndOCDT(ByteSpan box);
    bool ParseORFBAndORMIAndOROKAndORCM(ByteSpan box);
    bool ParseOMTBoxes(uint32_t type, ByteSpan box);

    bool GetRecordValue(uint32_t tag, QuorVAR& out, uint32_t boxType, uint32_t index) const;

    /// The child of this type, or no bytes.
    ByteSpan Child(uint32_t type) const;

    std::map<uint32_t, ByteSpan> children_;  ///< every kept child but the OCDT entries, by type
    std::vector<ByteSpan> ocdtEntries_;      ///< no bytes for a child of OCTP that is not an OCDT entry
    std::map<uint32_t, OskOMTBox> directories_;
};

}  // namespace pav
