// sheet-packer: builds a sprite sheet (texture + property list) or a separate image from SVG pictures.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sheet-packer/PlistWriter.h"
#include "tools/sheet-packer/PngWriter.h"
#include "tools/sheet-packer/SheetPacker.h"
#include "tools/sheet-packer/SvgRasterizer.h"

namespace fs = std::filesystem;
using namespace sheetpacker;

namespace {

constexpr const char* kUsage =
    "usage: sheet-packer sheet --png OUT.png --plist OUT.plist [--max-size PX] [PICTURE.svg ...]\n"
    "       sheet-packer image PICTURE.svg OUT.png [--width PX]\n"
    "A sheet holds one frame NAME.png per NAME.svg, trimmed of its transparent margin.\n"
    "An image is the picture at its own size, or scaled to PX wide (the height in proportion).\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "sheet-packer: %s\n", message.c_str());
    return EXIT_FAILURE;
}

// An empty text means success. create_directories accepts folders that already exist and reports
// problems through ec instead of throwing; a bare file name has no parent, so nothing is created
// for it.
std::string makeParentFolder(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    return ec ? file.parent_path().string() + ": cannot create the folder: " + ec.message() : std::string();
}

// Bounds both --max-size and --width. The two error messages spell the number out, so they have to
// change with it.
constexpr long kLargestSide = 16384;  // px

std::optional<int> parseSide(const char* text) {
    char* end = nullptr;
    const long side = std::strtol(text, &end, 10);
    // *end catches trailing text, so "512px" is rejected, and an empty text parses as 0 and fails
    // the lower bound. On overflow strtol returns the nearest limit of long, which the range check
    // refuses, so the cast to int cannot lose digits.
    if (*end != '\0' || side < 1 || side > kLargestSide) return std::nullopt;
    return static_cast<int>(side);
}

// The other fields are complete only while error is empty, since parsing stops at the first
// mistake.
struct SheetOptions {
    fs::path png;
    fs::path plist;
    int maxSide = SheetLayout::kDefaultMaxSide;
    std::vector<fs::path> pictures;
    std::string error;
};

SheetOptions parseSheetOptions(int argc, char** argv) {
    SheetOptions options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Checked ahead of the branches that read argv[++i], so they never step past the last
        // argument.
        if ((arg == "--png" || arg == "--plist" || arg == "--max-size") && !hasValue) {
            options.error = arg + " needs a value";
        } else if (arg == "--png") {
            options.png = argv[++i];
        } else if (arg == "--plist") {
            options.plist = argv[++i];
        } else if (arg == "--max-size") {
            const std::optional<int> side = parseSide(argv[++i]);
            if (!side) options.error = "--max-size wants 1 to 16384 px";
            // The 0 only fills the field: error is set in the same case and the check below
            // returns at once.
            options.maxSide = side.value_or(0);
        } else if (arg.rfind("--", 0) == 0) {
            options.error = "unknown option " + arg;
        } else {
            options.pictures.emplace_back(arg);
        }
        if (!options.error.empty()) return options;
    }
    // Tested after the loop, so options and pictures may come in any order.
    if (options.png.empty() || options.plist.empty()) options.error = "sheet needs --png and --plist";
    return options;
}

// Errors from parsing, rendering or packing return before this function creates a folder or writes
// a file.
int buildSheet(int argc, char** argv) {
    const SheetOptions options = parseSheetOptions(argc, argv);
    if (!options.error.empty()) return fail(options.error + "\n" + kUsage);

    SheetPacker::PicturesResult pictures = SheetPacker::renderPictures(options.pictures);
    if (!pictures.error.empty()) return fail(pictures.error);
    const SheetPacker::SheetResult packed = SheetPacker::pack(std::move(pictures.pictures), options.maxSide);
    if (!packed.error.empty()) return fail(options.plist.string() + ": " + packed.error);

    // Both folders exist before either file is written, so a bad plist folder cannot leave a new
    // texture without its list.
    for (const fs::path& out : {options.png, options.plist}) {
        if (std::string error = makeParentFolder(out); !error.empty()) return fail(error);
    }
    if (std::string error = PngWriter::write(options.png, packed.sheet.texture); !error.empty())
        return fail(error);
    // The bare name without folders: out/ui/menu.png is passed on as menu.png.
    const std::string textureName = options.png.filename().string();
    if (std::string error = PlistWriter::write(options.plist, packed.sheet, textureName); !error.empty()) {
        return fail(error);
    }
    std::printf("%s: %zu frames in %dx%d px\n", options.plist.filename().c_str(), packed.sheet.frames.size(),
                packed.sheet.texture.width, packed.sheet.texture.height);
    return EXIT_SUCCESS;
}

int buildImage(int argc, char** argv) {
    // Six arguments are the program, the mode, the picture, the output, --width and its value, so
    // the option is accepted only at the end.
    const bool scaled = argc == 6 && std::string(argv[4]) == "--width";
    if (argc != 4 && !scaled) return fail(std::string("image needs PICTURE.svg and OUT.png\n") + kUsage);
    const fs::path svg = argv[2];
    const fs::path png = argv[3];
    std::optional<int> width;
    // Short-circuiting leaves width empty when no --width was given, and render then keeps the
    // picture's own size.
    if (scaled && !(width = parseSide(argv[5]))) return fail("--width wants 1 to 16384 px");
    const SvgRasterizer::Result picture = SvgRasterizer::render(svg, width);
    if (!picture.error.empty()) return fail(picture.error);
    if (std::string error = makeParentFolder(png); !error.empty()) return fail(error);
    if (std::string error = PngWriter::write(png, picture.image); !error.empty()) return fail(error);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sheet") return buildSheet(argc, argv);
    if (mode == "image") return buildImage(argc, argv);
    if (mode == "--help" || mode == "-h") {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    return fail(mode.empty() ? std::string("no mode given\n") + kUsage
                             : "unknown mode " + mode + "\n" + kUsage);
}
