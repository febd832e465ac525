// contact-sheet: every frame of a packed sheet with its name, on one PNG for review.
#include <cstdio>
#include <cstdlib>

#include "tools/contact-sheet/ContactSheet.h"
#include "tools/contact-sheet/SheetFile.h"

// Reads the list, then renders it, and stops at the first step that returns an error text. The
// success line with the frame count is printed only once the PNG is written; wrong usage and both
// kinds of error end with a failure status.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: contact-sheet SHEET.plist OUT.png\n", stderr);
        return EXIT_FAILURE;
    }
    const contactsheet::SheetFile sheet = contactsheet::SheetFile::read(argv[1]);
    if (!sheet.error.empty()) {
        std::fprintf(stderr, "contact-sheet: %s\n", sheet.error.c_str());
        return EXIT_FAILURE;
    }
    if (const std::string error = contactsheet::ContactSheet::render(sheet, argv[2]); !error.empty()) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    std::printf("%s: %zu frames\n", argv[2], sheet.frames.size());
    return EXIT_SUCCESS;
}
