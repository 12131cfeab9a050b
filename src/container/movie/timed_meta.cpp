/*
 * Splits the timed metadata of a frame into packs and answers queries for whole packs or for
 * single tags in them. `OskTimedMeta::Parse` reads each pack twice: first as a plain pack, to
 * learn its size, ID and version, then as the class that `MakePack` chooses from these. The
 * classes with sub-records walk them with `ForEachSubRecord` and sort them into TIFF directories
 * and, in the second layout, blobs. Packs and blobs keep spans of the payload, so its buffer must
 * outlive them.
 */
#include "container/movie/timed_meta.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace pav {
namespace {

// Packs and their sub-records start like boxes, with a size and an ID or tag, but little-endian.
constexpr std::endian kOrder = std::endian::little;
// Sub-records start at this offset. The version, which follows the size and ID, lies inside these
// bytes.
constexpr uint32_t kPackHeaderSize = 12;
constexpr size_t kMaxAvailable = std::numeric_limits<int32_t>::max();

// Lens packets of a lower version stay plain packs, which answer no tag.
constexpr uint16_t kFirstTiffLensVersion = 512;
constexpr uint32_t kExifTag = 34665;
constexpr uint32_t kMakerNoteTag = 37500;
// Compared with the whole sub-record, so its size and tag count towards the 30 bytes.
constexpr uint32_t kMinTiffSubRecordSize = 30;

bool HoldsTiff(uint32_t tag) {
    return tag == kExifTag || tag == kMakerNoteTag;
}

// Calls `visit(tag, subRecord)` for each sub-record. False as soon as that is, or one does not fit the pack.
template <class Visit>
bool ForEachSubRecord(ByteSpan packBytes, Visit visit) {
    // A pack of exactly 12 bytes fails, while one of 13 passes without a single visit.
    if (packBytes.size() <= kPackHeaderSize) return false;
    for (ByteSpan rest = packBytes.subspan(kPackHeaderSize); rest.size() >= kBoxHeaderSize;) {
        const BoxHeader header = ReadBoxHeader(rest, kOrder);
        // A size of 0 would keep the loop in place for ever, and one beyond `rest` would make
        // `first` overrun.
        if (header.size < kBoxHeaderSize || header.size > rest.size()) return false;
        if (!visit(header.type, rest.first(header.size))) return false;
        rest = rest.subspan(header.size);
    }
    // Trailing bytes too few for another header are ignored.
    return true;
}

// The caller guarantees at least a header's worth of bytes, as `ForEachSubRecord` does. A
// directory that fails to parse is not kept.
bool AppendDirectory(ByteSpan subRecord, std::vector<OskTIFFIDF>& directories) {
    OskTIFFIDF directory;
    if (!directory.Parse(subRecord.subspan(kBoxHeaderSize))) return false;
    directories.push_back(directory);
    return true;
}

bool AskDirectories(const std::vector<OskTIFFIDF>& directories, uint32_t tag, QuorVAR& out, uint32_t boxType,
                    const QuorVAR& query) {
    return std::ranges::any_of(directories, [&](const OskTIFFIDF& directory) {
        return directory.GetValue(tag, out, boxType, query);
    });
}

std::unique_ptr<OskTimedMetaPack> MakePack(uint32_t id, uint16_t version) {
    // This test has to come first, as the next one accepts white-balance packets of any version.
    // Version 257 thus gets `OskIVUTimedMetaPack` and 258 gets `OskIVUTimedMetaPack2`.
    if (id == pack::kWhiteBalancePacket && version >= pack::kSecondLayoutVersion) {
        return std::make_unique<OskIVUTimedMetaPack2>();
    }
    if (id == pack::kWhiteBalancePacket || id == pack::kDevelopParams ||
        (id == pack::kLensPacket && version >= kFirstTiffLensVersion)) {
        return std::make_unique<OskIVUTimedMetaPack>();
    }
    return std::make_unique<OskTimedMetaPack>();
}

}  // namespace

bool OskTimedMetaPack::Parse(ByteSpan available) {
    const uint32_t size = ReadBoxHeader(available, kOrder).size;
    // The stored size includes the header. The first limit applies to all that is left of the
    // metadata, not to this pack alone.
    if (available.size() > kMaxAvailable || size < kBoxHeaderSize || size > available.size()) return false;
    bytes_ = available.first(size);
    return true;
}

bool OskTimedMetaPack::GetValue(uint32_t /*tag*/, QuorVAR& /*out*/, uint32_t /*boxType*/,
                                const QuorVAR& /*query*/) const {
    return false;
}

uint32_t OskTimedMetaPack::Id() const {
    return ReadBoxHeader(bytes_, kOrder).type;
}

uint16_t OskTimedMetaPack::Version() const {
    ByteCursor cursor(bytes_, kOrder);
    cursor.Skip(kBoxHeaderSize);
    return cursor.Read<uint16_t>();
}

bool OskIVUTimedMetaPack::Parse(ByteSpan available) {
    // Each TIFF sub-record overwrites this, so the last one decides: a failure followed by a
    // success passes, the reverse does not. It stays false for a pack without TIFF sub-records.
    bool lastDirectoryParsed = false;
    const auto keep = [&](uint32_t tag, ByteSpan subRecord) {
        // The minimum holds for sub-records of other tags too, although they are then dropped.
        if (subRecord.size() < kMinTiffSubRecordSize) return false;
        if (HoldsTiff(tag)) lastDirectoryParsed = AppendDirectory(subRecord, directories_);
        return true;
    };
    // The order matters: the base class sets what `Bytes()` returns, and the flag is final only
    // after the walk.
    return OskTimedMetaPack::Parse(available) && ForEachSubRecord(Bytes(), keep) && lastDirectoryParsed;
}

bool OskIVUTimedMetaPack::GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const {
    return AskDirectories(directories_, tag, out, boxType, query);
}

bool OskIVUTimedMetaPack2::Parse(ByteSpan available) {
    const auto keep = [this](uint32_t tag, ByteSpan subRecord) {
        if (HoldsTiff(tag)) {
            // Unlike in the first layout, one bad TIFF sub-record fails the whole pack, and the
            // minimum size does not apply to blobs.
            return subRecord.size() >= kMinTiffSubRecordSize && AppendDirectory(subRecord, directories_);
        }
        blobs_.push_back({tag, subRecord.subspan(kBoxHeaderSize)});
        return true;
    };
    return OskTimedMetaPack::Parse(available) && ForEachSubRecord(Bytes(), keep) &&
           !(directories_.empty() && blobs_.empty());
}

bool OskIVUTimedMetaPack2::GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType,
                                    const QuorVAR& query) const {
    // `Parse` never stores these two tags as blobs, so there is nothing to fall back on when the
    // directories lack the value.
    if (HoldsTiff(tag)) return AskDirectories(directories_, tag, out, boxType, query);
    const auto blob = std::ranges::find(blobs_, tag, &OskBlobData::tag);
    if (blob == blobs_.end()) return false;
    out.SetArray(blob->data, 1, QuorType::kU8);
    return true;
}

bool OskTimedMeta::Parse(ByteSpan payload) {
    if (payload.empty()) return false;
    // `head` accepts no size below a header's, so each round shortens the payload and the loop
    // ends. Packs read before a failure stay in `packs_`.
    while (payload.size() >= kBoxHeaderSize) {
        OskTimedMetaPack head;
        if (!head.Parse(payload)) return false;
        auto parsed = MakePack(head.Id(), head.Version());
        if (!parsed->Parse(payload)) return false;
        packs_.push_back(std::move(parsed));
        payload = payload.subspan(head.Bytes().size());
    }
    return true;
}

bool OskTimedMeta::GetPack(uint32_t id, QuorVAR& out) const {
    const OskTimedMetaPack* found = FindLast(id);
    // `out` is left as it was when no pack matches.
    if (found != nullptr) out.SetArray(found->Bytes(), 1, QuorType::kEmpty);
    return found != nullptr;
}

bool OskTimedMeta::GetWBPackVersion(uint16_t& version) const {
    const OskTimedMetaPack* found = FindLast(pack::kWhiteBalancePacket);
    version = found != nullptr ? found->Version() : 0;
    return found != nullptr;
}

bool OskTimedMeta::GetValue(uint32_t tag, QuorVAR& out, uint32_t id) const {
    // Searches from the front, unlike `FindLast`: with two packs of the same ID, the earlier one
    // answers if it has the tag. The ID also serves as the box type of the query.
    return std::ranges::any_of(packs_, [&](const auto& candidate) {
        return candidate->Id() == id && candidate->GetValue(tag, out, id, {});
    });
}

// The pointer belongs to `packs_` and must not outlive it.
const OskTimedMetaPack* OskTimedMeta::FindLast(uint32_t id) const {
    const auto found = std::find_if(packs_.rbegin(), packs_.rend(),
                                    [id](const auto& candidate) { return candidate->Id() == id; });
    return found != packs_.rend() ? found->get() : nullptr;
}

}  // namespace pav
