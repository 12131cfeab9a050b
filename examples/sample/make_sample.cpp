// Writes the chart as a frame of either kind: "sample.header" and "sample.data" are a compressed movie frame,
// and "sample.vrf" is a packed single-frame file.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "sample/chart.h"
#include "sample/sample_frame.h"
#include "support/host_request.h"
#include "support/single_frame_writer.h"

namespace pav::sample {
namespace {

// Creates or truncates the file; any failure leaves as std::ios_base::failure, which main catches.
void WriteFile(const char* name, const test::Bytes& bytes) {
    std::ofstream file;
    // Set before open, so that a failed open throws as well instead of only setting a flag.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // Closed by hand because the last flush can fail here, and the destructor would not report it.
    file.close();
}

// DescribeSample throws on a bad width before any file is opened, so a refused run leaves earlier
// output untouched. Width 1920 gives height 2 * 506 = 1012.
void WriteSample(int width) {
    const test::FrameDescription frame = DescribeSample(width);
    const test::Mosaic mosaic = RenderChart(frame);
    const test::HostRequest movie = test::MakeRequest(frame, mosaic, kPavDataType_PAVCompressed);
    WriteFile("sample.header", movie.header);
    WriteFile("sample.data", movie.data);
    const test::HostRequest single =
        test::MakeRequest(frame, mosaic, kPavDataType_TEV, kPavFormat_SingleFrame);
    WriteFile("sample.vrf", test::WriteSingleFrameFile(frame, single.data));
}

}  // namespace
}  // namespace pav::sample

int main(int argc, char** argv) {
    try {
        // Text that is no number makes std::stoi throw, which ends in the same message and exit
        // code as a refused width.
        pav::sample::WriteSample(argc > 1 ? std::stoi(argv[1]) : pav::sample::kChartWidth);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pav_make_sample [width]: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
