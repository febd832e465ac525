#include "engine/service/UserDefault.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kPrefOrganisation = "parcelrush";
constexpr const char* kPrefApplication = "parcel-rush";

std::string describeErrno() {
    return std::strerror(errno);
}

enum class ReadOutcome { Missing, Read, Failed };

ReadOutcome readWholeFile(const fs::path& file, std::string& text, std::string& reason) {
    std::error_code failure;
    if (!fs::exists(fs::symlink_status(file, failure))) return ReadOutcome::Missing;
    if (fs::is_directory(file, failure)) {
        reason = "it is a folder";
        return ReadOutcome::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = describeErrno();
        return ReadOutcome::Failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        reason = "read error";
        return ReadOutcome::Failed;
    }
    text = buffer.str();
    return ReadOutcome::Read;
}

// Renames without ever replacing `to`; false with errno set (EEXIST when `to` is taken).
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
#endif
    // The file system cannot refuse a replace by itself (or, in the browser, the C library has no
    // such rename): check first (one process owns the store).
    std::error_code failure;
    if (fs::exists(fs::symlink_status(to, failure))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault* UserDefault::getInstance() {
    UserDefault& store = instance();
    if (!store.loaded_) store.load(defaultDataFolder());
    return &store;
}

void UserDefault::setDataFolder(const fs::path& folder) {
    instance().load(folder);
}

fs::path UserDefault::storeFile() {
    return getInstance()->file_;
}

fs::path UserDefault::defaultDataFolder() {
    char* prefPath = SDL_GetPrefPath(kPrefOrganisation, kPrefApplication);
    if (!prefPath) {
        std::error_code failure;
        fs::path fallback = fs::current_path(failure);
        log("UserDefault: no user data folder (%s); keeping the store in %s", SDL_GetError(),
            fallback.c_str());
        return fallback;
    }
    fs::path folder(prefPath);
    SDL_free(prefPath);
    return folder;
}

void UserDefault::load(const fs::path& folder) {
    loaded_ = true;
    saving_ = true;
    values_.clear();
    file_ = folder / kStoreFileName;

    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        // Not fatal: the game goes on with an empty store, and each write says why it failed.
        log("UserDefault: cannot create the data folder %s: %s", folder.c_str(), failure.message().c_str());
    }
    std::string text;
    std::string reason;
    switch (readWholeFile(file_, text, reason)) {
        case ReadOutcome::Missing:
            return;
        case ReadOutcome::Failed:
            setAside(reason);
            return;
        case ReadOutcome::Read:
            parseStore(text);
            return;
    }
}

void UserDefault::parseStore(const std::string& text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        setAside(error.what());
        return;
    }
    if (!document.is_object()) {
        setAside("the top level is not a JSON object");
        return;
    }
    // Values of other kinds are not ours to read; they are dropped at the next write.
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values_[key] = value.get<bool>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            auto number = value.get<long long>();
            bool fitsInt = value.is_number_unsigned() ? value.get<unsigned long long>() <= INT_MAX
                                                      : number >= INT_MIN && number <= INT_MAX;
            if (fitsInt) values_[key] = static_cast<int>(number);
        }
    }
}

void UserDefault::setAside(const std::string& reason) {
    for (int suffix = 1;; ++suffix) {
        fs::path aside = file_;
        aside += ".corrupt-" + std::to_string(suffix);
        if (renameWithoutReplacing(file_, aside)) {
            log("UserDefault: %s cannot be read (%s); kept as %s, starting with an empty store",
                file_.c_str(), reason.c_str(), aside.c_str());
            return;
        }
        if (errno != EEXIST) {
            const std::string moveFailure = describeErrno();
            saving_ = false;
            log("UserDefault: %s cannot be read (%s) and cannot be moved aside (%s); starting with an empty "
                "store that is not saved, so the file stays as it is",
                file_.c_str(), reason.c_str(), moveFailure.c_str());
            return;
        }
    }
}

template <class T>
T UserDefault::read(const std::string& key, const T& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    return read<int>(key, defaultValue);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    return read<bool>(key, defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return read<std::string>(key, defaultValue);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, value);
}

void UserDefault::write(const std::string& key, Value value) {
    values_[key] = std::move(value);
    if (!saving_) return;
    json document = json::object();
    for (const auto& [name, stored] : values_) {
        const std::string& key = name;  // clang 14 cannot capture a structured binding
        std::visit([&document, &key](const auto& v) { document[key] = v; }, stored);
    }
    // Texts that are not valid UTF-8 cannot go into JSON as they are: the bad bytes are replaced.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string reason;
    if (!replaceAtomically(file_, text, reason)) {
        log("UserDefault: cannot save %s: %s", file_.c_str(), reason.c_str());
        return;
    }
    if (saved_) saved_();
}

void UserDefault::setSaveListener(std::function<void()> listener) {
    instance().saved_ = std::move(listener);
}

}  // namespace engine
