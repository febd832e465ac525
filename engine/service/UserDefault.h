#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The persistent key/value store: integers, bools and texts in one file under the data folder.
// Every write is made durable at once with an atomic replace (temporary file, flush, rename).
// A missing file starts an empty store; an unreadable one is moved aside (kept), logged once,
// and the store starts empty.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Points the store at `folder` (created if missing) and loads it. Called by the Director at
    // start-up with the user's data folder or --data-dir; tests call it with a temporary folder.
    static void setDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path storeFile();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Kept for callers that flush explicitly; every write is already on disk.
    void flush() {}
};

}  // namespace engine
