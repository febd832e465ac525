/*
 * Keeps the list of opened shared stages in one JSON file. Nothing is cached: noteOpened() and
 * noteCleared() each load the whole list, change it and write it back, so the file is the only
 * state. Stages are matched by idOf(), a checksum of text, title and author. Entries that cannot
 * be read are skipped on loading and so disappear from the file at the next save.
 */
#include "data/MyStages.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/StageSource.h"
#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"

namespace myStages {

namespace {

constexpr int kFileVersion = 1;
// Each entry holds a link's data at most, and a few short texts.
constexpr std::size_t kFileLimit = kMaxStages * (SharedStage::kMaxDataLength + 1024);

std::filesystem::path listFile() {
    return engine::UserDefault::storeFile().parent_path() / kFileName;
}

std::uint32_t crcOf(std::uint32_t crc, const void* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

// An entry as the file holds it; none when a field is missing or of another type.
std::optional<Entry> entryOf(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    for (const char* text : {"id", "title", "author", "data"}) {
        if (!item.contains(text) || !item[text].is_string()) return std::nullopt;
    }
    if (!item.contains("clears") || !item["clears"].is_number_integer()) return std::nullopt;
    Entry entry;
    entry.id = item["id"].get<std::string>();
    entry.title = item["title"].get<std::string>();
    entry.author = item["author"].get<std::string>();
    entry.shareData = item["data"].get<std::string>();
    entry.clears = std::max(0, item["clears"].get<int>());
    return entry;
}

void save(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries) {
        list.push_back({{"id", entry.id},
                        {"title", entry.title},
                        {"author", entry.author},
                        {"data", entry.shareData},
                        {"clears", entry.clears}});
    }
    const nlohmann::json document = {{"version", kFileVersion}, {"stages", list}};
    std::string reason;
    // The file is replaced as a whole. A failure is only logged, so callers do not learn that
    // their change was not stored.
    if (!engine::replaceAtomically(listFile(), document.dump(1) + "\n", reason)) {
        engine::log("%s: my stages not saved: %s", listFile().c_str(), reason.c_str());
        return;
    }
    engine::UserDefault::noteFolderWritten();
}

}  // namespace

// The result is 12 hex digits: 8 of the checksum, then 4 of the text's length modulo 65536. A text
// of 70000 bytes ends in 1170 (70000 - 65536 = 4464). With the closing zero that takes 13 of the
// 16 bytes. Changing this form would orphan the entries already in players' files.
std::string idOf(const std::vector<unsigned char>& stageText, const std::string& title,
                 const std::string& author) {
    std::uint32_t crc = crcOf(0, stageText.data(), stageText.size());
    crc = crcOf(crc, title.data(), title.size() + 1);  // with its end, so "ab"+"c" is not "a"+"bc"
    crc = crcOf(crc, author.data(), author.size());
    char id[16];
    std::snprintf(id, sizeof id, "%08x%04zx", static_cast<unsigned>(crc), stageText.size() & 0xFFFF);
    return id;
}

std::vector<Entry> load() {
    const engine::RegularFileRead file = engine::readRegularFile(listFile(), kFileLimit);
    // A missing file is the normal first start and gives an empty list silently; a refused one is
    // logged.
    if (!file.ok()) {
        if (file.outcome == engine::RegularFileRead::Outcome::Refused)
            engine::log("%s: my stages not read: %s", listFile().c_str(), file.reason.c_str());
        return {};
    }
    // Parsed without exceptions: bad text gives a discarded value, which fails the object test
    // below.
    const nlohmann::json document = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!document.is_object() || !document.contains("stages") || !document["stages"].is_array()) {
        engine::log("%s: my stages not read: not a list of stages", listFile().c_str());
        return {};
    }
    std::vector<Entry> entries;
    for (const nlohmann::json& item : document["stages"]) {
        if (std::optional<Entry> entry = entryOf(item)) entries.push_back(std::move(*entry));
        // Tested after each item, so the list stops at exactly kMaxStages and a longer file loses
        // its oldest entries.
        if (entries.size() == kMaxStages) break;
    }
    return entries;
}

void noteOpened(const GivenStage& stage) {
    // Without share data the entry could not open the stage again, so it is not listed.
    if (stage.shareData.empty()) return;
    std::vector<Entry> entries = load();
    Entry opened;
    opened.id = idOf(stage.text, stage.title, stage.author);
    opened.title = stage.title;
    opened.author = stage.author;
    opened.shareData = stage.shareData;
    const auto known = std::find_if(entries.begin(), entries.end(),
                                    [&opened](const Entry& entry) { return entry.id == opened.id; });
    // The clears are copied before the erase, which invalidates `known`. Opening a stage again
    // thus moves it to the front with its count intact.
    if (known != entries.end()) {
        opened.clears = known->clears;
        entries.erase(known);
    }
    entries.insert(entries.begin(), std::move(opened));
    // With 100 entries and a new stage the list is 101 long for a moment, and the last one, opened
    // longest ago, is dropped.
    if (entries.size() > kMaxStages) entries.resize(kMaxStages);
    save(entries);
}

void noteCleared(const GivenStage& stage) {
    std::vector<Entry> entries = load();
    const std::string id = idOf(stage.text, stage.title, stage.author);
    const auto known =
        std::find_if(entries.begin(), entries.end(), [&id](const Entry& entry) { return entry.id == id; });
    // A stage that is not in the list is ignored, and the file is not rewritten. A counted clear
    // leaves the order as it is.
    if (known == entries.end()) return;
    ++known->clears;
    save(entries);
}

}  // namespace myStages
