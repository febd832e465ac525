/*
 * Turns a packed sheet into a property list by building an XML tree in memory and then saving it.
 * Small helpers format rectangles, sizes and offsets as brace texts, and others append them as key
 * and value pairs. Both public methods share one builder, so the text and the file come from the
 * same tree.
 */
#include "tools/sheet-packer/PlistWriter.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

namespace sheetpacker {
namespace {

// Four ints of at most 11 characters and the punctuation stay well below the buffer's size.
std::string rectText(const PixelRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", r.x, r.y, r.w, r.h);
    return text;
}

std::string sizeText(int w, int h) {
    char text[48];
    std::snprintf(text, sizeof text, "{%d,%d}", w, h);
    return text;
}

// Offsets are whole or half pixels; %g writes them without trailing zeros ("{0,-1.5}").
std::string offsetText(double x, double y) {
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one, so the text is "{0,0}" and not "{-0,0}".
    std::snprintf(text, sizeof text, "{%g,%g}", x + 0.0, y + 0.0);
    return text;
}

// In a property list a key and its value are siblings, tied only by their order. The caller must
// therefore append the value right after this call.
void addKey(pugi::xml_node dict, const char* key) {
    dict.append_child("key").text().set(key);
}

void addString(pugi::xml_node dict, const char* key, const std::string& value) {
    addKey(dict, key);
    dict.append_child("string").text().set(value.c_str());
}

// The frame's name is the key and its dictionary the value, both appended to the shared frames
// node.
void addFrame(pugi::xml_node frames, const SheetPacker::Frame& frame) {
    addKey(frames, frame.name.c_str());
    pugi::xml_node dict = frames.append_child("dict");
    const TrimmedPicture& t = frame.trimmed;
    addString(dict, "frame", rectText(frame.textureRect));
    addString(dict, "offset", offsetText(t.offsetX(), t.offsetY()));
    // A boolean is an empty element named after its value, so it cannot go through addString.
    addKey(dict, "rotated");
    dict.append_child("false");
    addString(dict, "sourceColorRect", rectText(t.rect));
    addString(dict, "sourceSize", sizeText(t.sourceWidth, t.sourceHeight));
}

pugi::xml_document buildDocument(const SheetPacker::Sheet& sheet, const std::string& textureFileName) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node root = plist.append_child("dict");

    addKey(root, "frames");
    pugi::xml_node frames = root.append_child("dict");
    // Frames keep the order of the sheet, so a sorted sheet gives a stable file.
    for (const SheetPacker::Frame& frame : sheet.frames) addFrame(frames, frame);

    addKey(root, "metadata");
    pugi::xml_node metadata = root.append_child("dict");
    addKey(metadata, "format");
    metadata.append_child("integer").text().set(2);
    addString(metadata, "textureFileName", textureFileName);
    // This is the size of the finished texture, not the largest size allowed.
    addString(metadata, "size", sizeText(sheet.texture.width, sheet.texture.height));
    return doc;
}

}  // namespace

std::string PlistWriter::toText(const SheetPacker::Sheet& sheet, const std::string& textureFileName) {
    std::ostringstream out;
    buildDocument(sheet, textureFileName).save(out, "\t");
    return out.str();
}

std::string PlistWriter::write(const std::filesystem::path& plistFile, const SheetPacker::Sheet& sheet,
                               const std::string& textureFileName) {
    // pugixml reports a failed save by returning false; the caller gets that as a text.
    if (!buildDocument(sheet, textureFileName).save_file(plistFile.c_str(), "\t")) {
        return plistFile.string() + ": cannot write the property list";
    }
    return {};
}

}  // namespace sheetpacker
