// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's checks over given inputs without libFuzzer: each argument is a file or
// a folder of files. Used by the test suite on the seeds; fails when there is no input at all,
// so that a seed folder that went missing does not pass unnoticed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void Run(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

int main(int argc, char** argv) {
    size_t inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (!entry.is_regular_file()) continue;
                Run(entry.path());
                ++inputs;
            }
        } else if (std::filesystem::is_regular_file(path)) {
            Run(path);
            ++inputs;
        }
    }
    std::printf("%zu inputs checked\n", inputs);
    return inputs > 0 ? 0 : 1;
}
