#include "program_file_writer.h"

#include <cstring>

#include "develop_gpu/opencl/program_file.h"

namespace pav {

std::vector<uint8_t> StoreProgramBinary(std::span<const uint8_t> file, size_t row,
                                        std::span<const uint8_t> binary) {
    std::array<uint32_t, 1 + OclDeviceCodeNames.size()> header = {sizeof(header)};
    std::vector<uint8_t> result(sizeof(header));
    for (size_t index = 0; index < OclDeviceCodeNames.size(); ++index) {
        const ProgramBinary kept = ExtractProgramBinary(file, index);
        const ProgramBinary stored = OclDescrambleBinary(index == row ? binary : kept);
        header[1 + index] = stored.size();
        result.insert(result.end(), stored.begin(), stored.end());
    }
    std::memcpy(result.data(), header.data(), sizeof(header));
    return result;
}

}  // namespace pav
