/*
 * Reads a sheet's property list with pugixml into the texture's path and a list of frames. Values
 * are found by the key that precedes them, and the rectangles and sizes are parsed from their
 * brace notation. The first fault sets the error and ends the reading; frames read before it stay
 * in the result, so callers must test the error first.
 */
#include "tools/contact-sheet/SheetFile.h"

#include <cstdio>
#include <pugixml.hpp>

namespace contactsheet {
namespace {

// The value that follows <key>name</key> in a <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Takes whatever node comes next, of any type. An unknown name gives a null node, whose
        // text is empty and whose own lookups find nothing, so calls can be chained.
        if (std::string(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

bool parseRect(const char* text, SheetFile::Rect& rect) {
    // A space in the format matches any run of blanks or none, so "{{2,4},{30,40}}" gives x 2, y
    // 4, w 30, h 40. Fewer than four numbers is a failure.
    return std::sscanf(text, " { { %d , %d } , { %d , %d } }", &rect.x, &rect.y, &rect.w, &rect.h) == 4;
}

bool parseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, " { %d , %d }", &w, &h) == 2;
}

}  // namespace

SheetFile SheetFile::read(const std::filesystem::path& plistFile) {
    SheetFile sheet;
    const std::string name = plistFile.string();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(plistFile.c_str());
    if (!parsed) {
        sheet.error = name + ": " + parsed.description();
        return sheet;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node texture = valueOf(valueOf(root, "metadata"), "textureFileName");
    if (!frames || !texture) {
        sheet.error = name + ": not a sheet (no frames or no textureFileName)";
        return sheet;
    }
    sheet.texture = plistFile.parent_path() / texture.text().get();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling("dict");
        Frame frame;
        frame.name = key.text().get();
        // A missing key yields empty text, which fails to parse just like a malformed value.
        if (!parseRect(valueOf(dict, "frame").text().get(), frame.frame) ||
            !parseRect(valueOf(dict, "sourceColorRect").text().get(), frame.sourceColorRect) ||
            !parseSize(valueOf(dict, "sourceSize").text().get(), frame.sourceWidth, frame.sourceHeight)) {
            sheet.error = name + ": frame " + frame.name + " has a broken rectangle or size";
            return sheet;
        }
        sheet.frames.push_back(frame);
    }
    return sheet;
}

}  // namespace contactsheet
