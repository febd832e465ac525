/*
 * Turns a ghost track into JSON text and back. Reading is strict: parseGhostText() checks the
 * format and version first, then the stage, the cleared flag, the pictures and the frames, and the
 * first failure ends it with a reason and no track. Numbers are held as float throughout, so
 * positions are not widened to double on the way in or out. The limits come from GhostTrack, so
 * reader and recorder share the same bounds.
 */
#include "data/GhostText.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/GameGlobals.h"

namespace {

// JSON whose numbers are floats: a float is written with as many digits as it needs, and no more.
using FloatJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

constexpr const char* kFormat = "parcel-rush ghost";
constexpr int kVersion = 1;
constexpr std::size_t kFrameFields = 3;  // x, y, picture

GhostParse refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Whole numbers pass as well (-43 like -43.0). The type is tested first because get<float>()
// throws on a value that is not a number.
bool isFinite(const FloatJson& value) {
    return value.is_number() && std::isfinite(value.get<float>());
}

// The frames, or why not; `pictureCount` bounds the picture indices.
std::optional<std::string> readFrames(const FloatJson& list, std::size_t pictureCount, GhostTrack& track) {
    if (!list.is_array() || list.empty()) return "\"frames\" is not a list of frames";
    // Checked before the reserve, so that an overlong list does not also claim memory in the
    // track.
    if (list.size() > GhostTrack::kMaxFrames) {
        return "more than " + std::to_string(GhostTrack::kMaxFrames) + " frames";
    }
    track.frames.reserve(list.size());
    for (const FloatJson& entry : list) {
        // The picture must be written as a non-negative whole number: -1 and 0.0 are both refused.
        // With two pictures, [10.5,20,1] passes and [10.5,20,2] does not.
        if (!entry.is_array() || entry.size() != kFrameFields || !isFinite(entry[0]) || !isFinite(entry[1]) ||
            !entry[2].is_number_unsigned() || entry[2].get<std::uint64_t>() >= pictureCount) {
            // The frames read so far give the index of the bad one, counted from 0: a bad third
            // entry is "frame 2".
            return "frame " + std::to_string(track.frames.size()) +
                   " is not [x, y, picture] with finite positions and a picture of the list";
        }
        // The narrowing to 16 bits loses nothing, as the index is below pictureCount, which
        // readPictures() keeps to kMaxPictures (256) at most.
        track.frames.push_back(
            GhostFrame{entry[0].get<float>(), entry[1].get<float>(), entry[2].get<std::uint16_t>()});
    }
    return std::nullopt;
}

std::optional<std::string> readPictures(const FloatJson& list, GhostTrack& track) {
    if (!list.is_array() || list.empty() || list.size() > GhostTrack::kMaxPictures) {
        return "\"pictures\" is not a list of 1 to " + std::to_string(GhostTrack::kMaxPictures) + " names";
    }
    for (const FloatJson& name : list) {
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().size() > GhostTrack::kMaxPictureName) {
            return "picture " + std::to_string(track.pictures.size()) + " is not a picture's name";
        }
        track.pictures.push_back(name.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

GhostParse parseGhostText(std::string_view text) {
    // Without exceptions: a number that overflows a float, bad UTF-8 or a cut text is a discarded value.
    const FloatJson document = FloatJson::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return refused("not JSON");
    if (!document.is_object()) return refused("not a JSON object");
    // Null when the key is absent. The pointer leads into `document`, which must stay alive and
    // unchanged while it is used.
    const auto member = [&document](const char* key) -> const FloatJson* {
        const auto found = document.find(key);
        return found == document.end() ? nullptr : &*found;
    };
    const FloatJson* format = member("format");
    const FloatJson* version = member("version");
    if (!format || !format->is_string() || format->get<std::string>() != kFormat) {
        return refused("not a ghost (no \"format\": \"parcel-rush ghost\")");
    }
    if (!version || !version->is_number_unsigned() || version->get<std::uint64_t>() != kVersion) {
        return refused("not a ghost of version " + std::to_string(kVersion));
    }
    GhostTrack track;
    const FloatJson* stage = member("stage");
    // Compared as 64 bits before the conversion to int below, so that 4294967297 is refused and
    // not wrapped to stage 1.
    if (!stage || !stage->is_number_unsigned() || stage->get<std::uint64_t>() < 1 ||
        stage->get<std::uint64_t>() > kStageCount) {
        return refused("\"stage\" is not a stage number (1 to " + std::to_string(kStageCount) + ")");
    }
    track.stageNumber = stage->get<int>();
    const FloatJson* cleared = member("cleared");
    if (!cleared || !cleared->is_boolean()) return refused("\"cleared\" is not true or false");
    track.isCleared = cleared->get<bool>();
    const FloatJson* pictures = member("pictures");
    if (!pictures) return refused("no \"pictures\"");
    // Must come before the frames, whose picture indices are checked against the number of
    // pictures read here.
    if (auto why = readPictures(*pictures, track)) return refused(*why);
    const FloatJson* frames = member("frames");
    if (!frames) return refused("no \"frames\"");
    if (auto why = readFrames(*frames, track.pictures.size(), track)) return refused(*why);
    return {std::move(track), {}};
}

// Checks no limits itself. A position that is not finite would be written as null, which
// parseGhostText() refuses, and dump() throws on a picture name that is not valid UTF-8.
std::string ghostText(const GhostTrack& track) {
    FloatJson frames = FloatJson::array();
    for (const GhostFrame& frame : track.frames) {
        frames.push_back(FloatJson::array({frame.x, frame.y, frame.picture}));
    }
    const FloatJson document{{"format", kFormat},          {"version", kVersion},
                             {"stage", track.stageNumber}, {"cleared", track.isCleared},
                             {"pictures", track.pictures}, {"frames", std::move(frames)}};
    return document.dump() + "\n";
}
