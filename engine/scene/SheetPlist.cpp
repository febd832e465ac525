/*
 * Turns the XML property list of a sprite sheet into a list of checked frames, with failures
 * reported as text instead of thrown. Parsing goes from the document to the top dictionary, then
 * to the format number and the frames dictionary, where each key and the element after it make one
 * frame. Numbers arrive as brace-delimited strings and go through strict parsers that reject
 * leftovers. The check against the texture's size is a separate call on the resulting frames,
 * since the list is read without knowing that size.
 */
#include "engine/scene/SheetPlist.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string_view>

namespace engine {

namespace {

// The only sheet layout our packer writes (frames with offsets and source sizes, never rotated).
constexpr int kSheetFormat = 2;

bool allFinite(std::initializer_list<float> numbers) {
    // Needed because %f also accepts "nan" and "inf", and a NaN would slip through the later range
    // checks, whose comparisons are all false for it.
    for (float number : numbers) {
        if (!std::isfinite(number)) return false;
    }
    return true;
}

// "{a,b}" with optional spaces and finite numbers; nothing when the text is anything else.
std::optional<Vec2> parsePair(const char* text) {
    float a = 0, b = 0;
    // Stays -1 unless the scan gets past the closing brace. %n does not count towards sscanf's
    // result, so "{1,2" still returns 2 and only this value exposes the missing brace. For
    // "{1,2}x" it becomes 5, where text[5] is 'x' and not the terminator, so that is refused too.
    int end = -1;
    if (std::sscanf(text, " { %f , %f } %n", &a, &b, &end) != 2 || end < 0 || text[end] != '\0' ||
        !allFinite({a, b})) {
        return std::nullopt;
    }
    return Vec2(a, b);
}

// "{{x,y},{w,h}}" with optional spaces and finite numbers.
std::optional<Rect> parseRect(const char* text) {
    float x = 0, y = 0, w = 0, h = 0;
    int end = -1;
    if (std::sscanf(text, " { { %f , %f } , { %f , %f } } %n", &x, &y, &w, &h, &end) != 4 || end < 0 ||
        text[end] != '\0' || !allFinite({x, y, w, h})) {
        return std::nullopt;
    }
    return Rect(x, y, w, h);
}

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node valueForKey(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::string_view(child.name()) == "key" && std::string_view(child.text().get()) == name) {
            // Key and value are siblings in a property list, not parent and child. A key with no
            // element after it gives a null node, the same result as an absent key.
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            return value;
        }
    }
    return {};
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Reads one frame's dictionary; returns the reason when it does not fit the format.
std::string readFrame(pugi::xml_node dict, SheetFrame& frame) {
    // The name must already be set in the frame, as every message quotes it. A null node has an
    // empty name and so fails here as well.
    if (std::string_view(dict.name()) != "dict")
        return "frame " + inQuotes(frame.name) + " is not a dictionary";
    pugi::xml_node rectNode = valueForKey(dict, "frame");
    pugi::xml_node offsetNode = valueForKey(dict, "offset");
    pugi::xml_node sizeNode = valueForKey(dict, "sourceSize");
    pugi::xml_node rotatedNode = valueForKey(dict, "rotated");
    pugi::xml_node sourceRectNode = valueForKey(dict, "sourceColorRect");
    std::string where = "frame " + inQuotes(frame.name) + ": ";

    std::optional<Rect> rect = rectNode ? parseRect(rectNode.text().get()) : std::nullopt;
    if (!rect) return where + "missing or bad \"frame\" rectangle";
    std::optional<Vec2> offset = offsetNode ? parsePair(offsetNode.text().get()) : std::nullopt;
    if (!offset) return where + "missing or bad \"offset\"";
    std::optional<Vec2> size = sizeNode ? parsePair(sizeNode.text().get()) : std::nullopt;
    if (!size) return where + "missing or bad \"sourceSize\"";
    // Property lists write booleans as the elements <true/> and <false/>, so the element's name
    // holds the value. An absent entry counts as not rotated.
    if (rotatedNode && std::string_view(rotatedNode.name()) != "false") {
        return where + "rotated frames are not supported";
    }
    // Optional and only checked for form; its numbers are not kept.
    if (sourceRectNode && !parseRect(sourceRectNode.text().get())) return where + "bad \"sourceColorRect\"";
    if (rect->origin.x < 0 || rect->origin.y < 0 || rect->size.width < 0 || rect->size.height < 0) {
        return where + "negative rectangle";
    }
    // A 40×30 rectangle with a 50×28 source size is refused, because 30 exceeds 28. Equal sizes
    // pass: nothing was trimmed.
    if (size->x < rect->size.width || size->y < rect->size.height) {
        return where + "trimmed rectangle larger than its source size";
    }
    // Written only after every check has passed, so a refused frame keeps its default geometry.
    frame.rect = *rect;
    frame.offset = *offset;
    frame.originalSize = Size(size->x, size->y);
    return {};
}

}  // namespace

SheetRead readSheetPlist(std::span<const unsigned char> bytes) {
    SheetRead read;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        char reason[160];
        std::snprintf(reason, sizeof reason, "not well-formed XML (%s at byte %td)", parsed.description(),
                      parsed.offset);
        read.error = reason;
        return read;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        read.error = "not a property list with a top dictionary";
        return read;
    }
    pugi::xml_node metadata = valueForKey(root, "metadata");
    pugi::xml_node format = metadata ? valueForKey(metadata, "format") : pugi::xml_node();
    // A list without a format entry is accepted. An entry that is present but empty reads as -1
    // and is refused.
    if (format && format.text().as_int(-1) != kSheetFormat) {
        read.error = std::string("unsupported sheet format ") + format.text().get();
        return read;
    }
    pugi::xml_node frames = valueForKey(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        read.error = "no \"frames\" dictionary";
        return read;
    }
    std::set<std::string> seen;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        SheetFrame frame;
        frame.name = key.text().get();
        if (!seen.insert(frame.name).second) {
            read.error = "frame " + inQuotes(frame.name) + " is listed twice";
            return read;
        }
        // An empty string means success, so the result can go straight into the error field.
        read.error = readFrame(key.next_sibling(), frame);
        if (!read.error.empty()) return read;
        read.frames.push_back(std::move(frame));
    }
    return read;
}

std::string frameOutsideTexture(const std::vector<SheetFrame>& frames, int width, int height) {
    for (const SheetFrame& frame : frames) {
        // Only the far edges need a test, since readFrame has refused negative origins and sizes.
        // Touching the edge is allowed: x 100 with width 28 ends at 128, which fits a texture 128
        // wide.
        if (frame.rect.getMaxX() > static_cast<float>(width) ||
            frame.rect.getMaxY() > static_cast<float>(height))
            return "frame \"" + frame.name + "\" lies outside its texture";
    }
    return {};
}

}  // namespace engine
