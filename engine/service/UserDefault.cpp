/*
 * Keeps the key/value store in memory and rewrites its whole file after a change. There is one
 * store per process; loading replaces its values with those of the file, and reads are answered
 * from memory alone. A write updates memory first and then saves, or leaves the save to the end of
 * the outermost Batch. A save ends in the save listener when it succeeds, and in the failure
 * handler when it does not, with the values still in memory either way.
 */
#include "engine/service/UserDefault.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefOrganisation = "parcelrush";
constexpr const char* kPrefApplication = "parcel-rush";

std::string describeErrno() {
    return std::strerror(errno);
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault* UserDefault::getInstance() {
    UserDefault& store = instance();
    // The first use loads the default folder unless setDataFolder has already loaded another one.
    if (!store.loaded_) store.load(defaultDataFolder());
    return &store;
}

void UserDefault::setDataFolder(const fs::path& folder) {
    // This goes through instance() and not getInstance(), which would first load the default
    // folder and could move an unreadable store there aside.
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
    // SDL allocated the string, so it is copied into the path before SDL_free releases it.
    fs::path folder(prefPath);
    SDL_free(prefPath);
    return folder;
}

std::string UserDefault::dataFolderProblem(const fs::path& folder) {
    std::error_code failure;
    const fs::file_status status = fs::status(folder, failure);
    // A missing folder passes this test and is created below; only something else standing at that
    // path is refused here.
    if (fs::exists(status) && !fs::is_directory(status)) return folder.string() + ": not a folder";
    fs::create_directories(folder, failure);
    if (failure) return folder.string() + ": cannot be created (" + failure.message() + ")";
    // Only a real write tells: permissions, a read-only mount, /proc.
    std::string pattern = (folder / ".write-check-XXXXXX").string();
    // mkstemp writes the name it chose over the X characters, so it needs a writable buffer that
    // ends in a null character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return folder.string() + ": not writable (" + describeErrno() + ")";
    ::close(fd);
    ::unlink(name.data());
    return {};
}

void UserDefault::setSaveFailureHandler(SaveFailureHandler handler) {
    instance().saveFailed_ = std::move(handler);
}

void UserDefault::reportNotKept(const std::string& why) {
    log("UserDefault: progress is not kept: %s", why.c_str());
    // Only the handler is told. saving_ stays as it was, so later writes still go to the file.
    if (instance().saveFailed_) instance().saveFailed_(kNotKeptReason);
}

void UserDefault::load(const fs::path& folder) {
    // Set at the start and whatever the file holds, so a missing or refused store is not loaded
    // again by the next getInstance().
    loaded_ = true;
    saving_ = true;
    notSaved_.clear();
    // The depth starts over at 0, so no Batch may be alive across a load.
    batchDepth_ = 0;
    batchWritten_ = false;
    values_.clear();
    file_ = folder / kStoreFileName;

    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        // Not fatal: the game goes on with an empty store, and each write says why it failed.
        log("UserDefault: cannot create the data folder %s: %s", folder.c_str(), failure.message().c_str());
    }
    removeStaleTemporaries(file_);
    RegularFileRead file = readRegularFile(file_, kStoreFileLimit);
    switch (file.outcome) {
        case RegularFileRead::Outcome::Missing:
            return;
        case RegularFileRead::Outcome::Refused:
            setAside(file.reason);
            return;
        case RegularFileRead::Outcome::Read: {
            StoreParse parsed = parseStoreText(file.bytes);
            if (parsed.values) {
                values_ = std::move(*parsed.values);
                for (const std::string& note : parsed.notKept) {
                    // Loading does not write the file back: the values as first written stay on
                    // disk until the next save.
                    log("UserDefault: %s: %s (the next save writes it so)", file_.c_str(), note.c_str());
                }
            } else {
                setAside(parsed.error);
            }
            return;
        }
    }
}

void UserDefault::setAside(const std::string& reason) {
    if (const std::optional<fs::path> aside = moveAside(file_)) {
        log("UserDefault: %s cannot be read (%s); kept as %s, starting with an empty store", file_.c_str(),
            reason.c_str(), aside->c_str());
        return;
    }
    // errno is read before the message is built, as later calls may change it.
    const std::string moveFailure = describeErrno();
    // From here on save() reports notSaved_ and returns without touching the file, until a new
    // load turns saving on again.
    saving_ = false;
    notSaved_ = file_.string() + " cannot be read (" + reason + ") and cannot be moved aside (" +
                moveFailure + "); nothing is saved, so the file stays as it is";
    log("UserDefault: %s; starting with an empty store", notSaved_.c_str());
}

template <class T>
T UserDefault::read(const std::string& key, const T& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // get_if gives null when the key holds another type, so a key written as the integer 1 and
    // read as a bool gives the default, not true.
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

void UserDefault::write(const std::string& key, StoreValue value) {
    // Memory changes before the save, so the new value is read back even if the save fails. The
    // key also takes the type of the new value.
    values_[key] = std::move(value);
    if (batchDepth_ > 0) {
        batchWritten_ = true;
        return;
    }
    save();
}

void UserDefault::save() {
    // Every save that cannot happen is a failed save, which the player is told of.
    if (!saving_) {
        if (saveFailed_) saveFailed_(notSaved_);
        return;
    }
    std::string reason;
    if (!replaceAtomically(linkedSaveFile(file_), storeText(values_), reason)) {
        log("UserDefault: cannot save %s: %s", file_.c_str(), reason.c_str());
        if (saveFailed_) saveFailed_(reason);
        return;
    }
    // Reached only after the file was replaced, so the listener does not hear of a failed save.
    if (saved_) saved_();
}

UserDefault::Batch::Batch() {
    // getInstance() loads the store before the depth is raised. A load afterwards would set the
    // depth back to 0, and the writes of this batch would be saved one by one.
    UserDefault& store = *getInstance();
    ++store.batchDepth_;
}

UserDefault::Batch::~Batch() {
    UserDefault& store = instance();
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer end
    // takes it to 0 and saves once. A batch without writes saves nothing.
    if (--store.batchDepth_ > 0 || !store.batchWritten_) return;
    store.batchWritten_ = false;
    store.save();
}

void UserDefault::setSaveListener(std::function<void()> listener) {
    instance().saved_ = std::move(listener);
}

void UserDefault::noteFolderWritten() {
    if (instance().saved_) instance().saved_();
}

}  // namespace engine
