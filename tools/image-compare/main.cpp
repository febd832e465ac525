// image-compare: do two PNG pictures match within a tolerance? Exit status 0 when they do, 1 when
// they do not (with the figures), 2 for a bad command line or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/image-compare/ImageDifference.h"
#include "tools/image-compare/PngReader.h"

using namespace imagecompare;

namespace {

// Separate codes let a calling script tell a real mismatch from a run that compared nothing.
constexpr int kExitDiffer = 1;
constexpr int kExitBadInput = 2;

constexpr const char* kUsage =
    "usage: image-compare EXPECTED.png ACTUAL.png [--channel N] [--share FRACTION]\n"
    "A pixel differs when one of its RGBA channels differs by more than N of 255 (default 16);\n"
    "the pictures match when at most FRACTION of the pixels differ (default 0.005) and their sizes agree.\n";

// Hands back the exit status so that main can report and leave in one return statement.
int badInput(const std::string& message) {
    std::fprintf(stderr, "image-compare: %s\n", message.c_str());
    return kExitBadInput;
}

// Accepts the text only if strtod used it up: "12x" stops at the x, and an empty text leaves end
// at its start. The range includes both limits, and NaN fails it. A failed call may still have
// written to out.
bool parseNumber(const char* text, double min, double max, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *end == '\0' && end != text && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    if (argc < 3) return badInput(std::string("needs EXPECTED.png and ACTUAL.png\n") + kUsage);
    Tolerance tolerance;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        double value = 0;
        // Checked before the option's name, so that the argv[++i] below stays inside the
        // arguments.
        if (i + 1 >= argc) return badInput(option + " needs a value");
        // The index moves on to the value only after the name has matched. The cast drops a
        // fraction, so 16.9 becomes 16.
        if (option == "--channel" && parseNumber(argv[++i], 0, 255, value)) {
            tolerance.channel = static_cast<int>(value);
        } else if (option == "--share" && parseNumber(argv[++i], 0, 1, value)) {
            tolerance.differingShare = value;
        } else {
            return badInput("bad option or value: " + option + " " + argv[i]);
        }
    }
    const ReadResult expected = readPng(argv[1]);
    if (!expected.error.empty()) return badInput(expected.error);
    const ReadResult actual = readPng(argv[2]);
    if (!actual.error.empty()) return badInput(actual.error);

    const Difference difference = compare(expected.picture, actual.picture, tolerance);
    if (!difference.sameSize) {
        std::printf("%s: %dx%d, but %s is %dx%d\n", argv[2], actual.picture.width, actual.picture.height,
                    argv[1], expected.picture.width, expected.picture.height);
        return kExitDiffer;
    }
    std::printf("%s: %ld of %ld pixels (%.3f %%) differ from %s by more than %d; largest step %d\n", argv[2],
                difference.differingPixels, difference.pixels, 100.0 * difference.differingShare(), argv[1],
                tolerance.channel, difference.largestChannelStep);
    // The limit is a fraction and is inclusive: 50 of 10000 pixels print as 0.500 % and still
    // match the default share of 0.005.
    return difference.within(tolerance) ? EXIT_SUCCESS : kExitDiffer;
}
