// The header's getters for the camera's own metadata: TIFF tags and private records.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "container/movie/img_processing_set_impl.h"
#include "container/movie/properties.h"
#include "container/movie/record_reader.h"

namespace pav {
namespace {

constexpr uint32_t kModelNameTag = 272;           // In OMT1.
constexpr uint32_t kBodySerialNumberTag = 42033;  // In OMT2.

// In OMT3.
constexpr uint32_t kCameraSettingsTag = 1;
constexpr uint32_t kShotSettingsTag = 4;
constexpr uint32_t kFirmwareTag = 7;
constexpr uint32_t kModelTag = 16;
constexpr uint32_t kFrameRatesTag = 52;
constexpr uint32_t kLongTextTag = 149;
constexpr uint32_t kImgProcessingTag = 16436;

// The ORCV text is a name and two versions: n is any character but '/', # a decimal digit. Each of the six
// fields is a number of two digits, so no blank or sign can make one mean another.
constexpr std::string_view kVersionTextForm = "nnnnnnnnnnnn/##.##.##/##.##.##";

bool FitsForm(char character, char form) {
    if (form == 'n') return character != '/';
    if (form == '#') return character >= '0' && character <= '9';
    return character == form;
}

}  // namespace

QuorVAR OskImgProcessingSet::Impl::UuidValue(uint32_t tag, uint32_t boxType) const {
    QuorVAR value;
    if (metadata) metadata->GetValue(tag, value, boxType);
    return value;
}

bool OskImgProcessingSet::Impl::GetCameraValue(uint32_t tag, QuorVAR& out, uint32_t boxType,
                                               const QuorVAR& query) const {
    if (metadata) return metadata->GetValue(tag, out, boxType, query);
    return omt3 && omt3->GetValue(tag, out, boxType, query);
}

QuorVAR OskImgProcessingSet::Impl::Omt3Value(uint32_t tag, const QuorVAR& query) const {
    QuorVAR value;
    GetCameraValue(tag, value, OskOMTBox::kOMT3, query);
    return value;
}

// Both elements go through one value, so a tag that ends after the numerator gives it twice.
FrameRateFraction OskImgProcessingSet::Impl::FrameRate(uint32_t firstElement) const {
    QuorVAR value;
    const auto read = [&](uint32_t element) {
        GetCameraValue(kFrameRatesTag, value, OskOMTBox::kOMT3, QuorVAR::Element(element));
        return static_cast<uint32_t>(value.ToInt());
    };
    return {read(firstElement), read(firstElement + 1)};
}

std::shared_ptr<tagPAV_METADATA_IMG_PROCESSING> OskImgProcessingSet::GetMetadataImgProcessing() const {
    QuorVAR value;
    impl_->GetCameraValue(kImgProcessingTag, value, kAnyBox, {});
    return ReadRecord<tagPAV_METADATA_IMG_PROCESSING>(value.Elements(), [](RecordReader& from, auto& record) {
        std::array<int16_t, 9> colorMatrix{};
        std::array<int16_t, 4> elements9{};
        from.At(0, colorMatrix, elements9);
        std::ranges::copy(colorMatrix, record.colorMatrix.begin());
        std::ranges::copy(elements9, record.elements9.begin());
    });
}

uint32_t OskImgProcessingSet::GetOMT3Value16() const {
    return impl_->Omt3Value(kModelTag).Elements().Read<uint32_t>();
}

uint16_t OskImgProcessingSet::GetOMT3Tag1Element22() const {
    return impl_->Omt3Value(kCameraSettingsTag, QuorVAR::Element(22)).ToU16();
}

uint16_t OskImgProcessingSet::GetOMT3Tag1Element34() const {
    return impl_->Omt3Value(kCameraSettingsTag, QuorVAR::Element(34)).ToU16();
}

uint16_t OskImgProcessingSet::GetOMT3Tag4Element7() const {
    return impl_->Omt3Value(kShotSettingsTag, QuorVAR::Element(7)).ToU16();
}

FrameRateFraction OskImgProcessingSet::GetOMT3Tag52Pair1() const {
    return impl_->FrameRate(17);
}

FrameRateFraction OskImgProcessingSet::GetOMT3Tag52Pair2() const {
    return impl_->FrameRate(19);
}

bool OskImgProcessingSet::GetOMT3Text7(std::span<char, 30> text) const {
    return impl_->Omt3Value(kFirmwareTag).CopyText(text);
}

bool OskImgProcessingSet::GetOMT3Text149(std::span<char, 80> text) const {
    return impl_->Omt3Value(kLongTextTag).CopyText(text);
}

bool OskImgProcessingSet::GetModelName(std::span<char, 30> text) const {
    return impl_->UuidValue(kModelNameTag, OskOMTBox::kOMT1).CopyText(text);
}

bool OskImgProcessingSet::GetBodySerialNumber(std::span<char, 30> text) const {
    return impl_->UuidValue(kBodySerialNumberTag, OskOMTBox::kOMT2).CopyText(text);
}

uint8_t OskImgProcessingSet::GetORCVByte() const {
    const QuorVAR value = impl_->UuidValue(property::kOrcvText, OskOrsanMetadataBox::kORCV);
    if (!std::ranges::equal(value.Bytes(), kVersionTextForm, FitsForm)) return kNoMetadataLevel;
    const auto* digits = reinterpret_cast<const char*>(&value.Bytes()[kVersionTextForm.find('#')]);
    uint8_t level = kNoMetadataLevel;
    std::from_chars(digits, digits + 2, level);
    return level;
}

}  // namespace pav
