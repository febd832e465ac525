// Replays the fuzz target over every file of a seed corpus folder, for the normal test suite
// (the project's compiler has no libFuzzer). Prints how many inputs ran.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Defined by the fuzz target this runner is linked with. A broken promise aborts the whole process
// there, so the run ends at the first failing input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::vector<std::filesystem::path> inputs;
    // With the error code, a folder that cannot be opened gives an empty listing and a message
    // below instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    // An empty corpus counts as a failure, or the test would pass without having run anything.
    if (error || inputs.empty()) {
        std::fprintf(stderr, "%s: no seed inputs (%s)\n", folder.c_str(),
                     error ? error.message().c_str() : "folder is empty");
        return 1;
    }
    // Directory order is unspecified; sorting replays the inputs in the same order each time.
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
            return 1;
        }
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu seed inputs loaded\n", inputs.size());
    return 0;
}
