#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/service/StoreText.h"

namespace engine {

// The persistent key/value store: integers, bools and texts in one file under the data folder.
// Every write is made durable at once with an atomic replace (temporary file, flush, rename);
// writes inside a Batch go to disk together, in one replace, when the batch ends.
// A missing file starts an empty store; an unreadable one (not JSON, not a regular file, larger than
// kStoreFileLimit) is moved aside (kept), logged once, and the store starts empty; one that cannot be
// moved aside is kept as it is, and every save of the session fails (to the save-failure handler).
// A value the store does not hold (a float, an array) is logged at the load and left out. Temporary files
// left by a write that was killed are removed when the store is loaded. Each key keeps the type it
// was written with: reading it as another type gives the read default.
class UserDefault {
public:
    static constexpr const char* kStoreFileName = "UserDefault.json";

    using SaveFailureHandler = std::function<void(const std::string& reason)>;

    // Writes made while one lives are saved together when the last one ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static UserDefault* getInstance();
    // Points the store at `folder` (created if missing) and loads it. Called by the Director at
    // start-up with the user's data folder or --data-dir; tests call it with a temporary folder.
    static void setDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path storeFile();
    // The user's data folder for the game (SDL's preference path); the current folder when the
    // platform has none.
    static std::filesystem::path defaultDataFolder();
    // Called after every write that reached the file (the browser copies the folder to its
    // persistent storage then); none by default.
    static void setSaveListener(std::function<void()> listener);
    // Another file of the data folder was written (a file the game keeps beside the store): the save
    // listener hears it as it hears a save of the store, so the browser keeps that file too.
    static void noteFolderWritten();
    // Why `folder` cannot hold the store (not a folder, cannot be created, not writable); empty
    // when it can. Creates the folder when it is missing.
    static std::string dataFolderProblem(const std::filesystem::path& folder);
    // Called on every save that fails, with the reason (the store goes on in memory).
    static void setSaveFailureHandler(SaveFailureHandler handler);
    // The reason the failure handler hears when the platform keeps nothing past this session.
    static constexpr const char* kNotKeptReason = "the platform keeps no data past this session";
    // The platform cannot keep the data folder (a browser without storage, or whose storage fails):
    // logged with `why`; the failure handler hears kNotKeptReason. The store goes on in memory.
    static void reportNotKept(const std::string& why);

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Kept for callers that flush explicitly; every write is already on disk.
    void flush() {}

private:
    UserDefault() = default;
    static UserDefault& instance();
    void load(const std::filesystem::path& folder);
    void setAside(const std::string& reason);
    void write(const std::string& key, StoreValue value);
    void save();
    template <class T>
    T read(const std::string& key, const T& defaultValue) const;

    std::filesystem::path file_;
    StoreValues values_;
    SaveFailureHandler saveFailed_;
    int batchDepth_ = 0;
    bool batchWritten_ = false;
    bool loaded_ = false;
    // Off when an unreadable store could not be moved aside: saving would destroy it.
    bool saving_ = true;
    std::string notSaved_;  // why, while saving_ is off
    std::function<void()> saved_;
};

}  // namespace engine
