#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The player's own stages: stage files in the "stages" folder of the data folder (on the desktop the
// preference folder or --data-dir; in the browser its persistent store, "my stages"). Only names the
// game makes itself are read or written, "stage-<n>.txt": no name from outside ever becomes a path.
namespace editor {

struct StageFileRead {
    std::string text;
    std::string error;  // one line naming the file and the reason, when it could not be read
};

class StageFiles {
public:
    explicit StageFiles(std::filesystem::path dataFolder);

    // The names present, in the order of their numbers.
    std::vector<std::string> names() const;
    // A name no file has yet.
    std::string freshName() const;
    static bool isStageName(const std::string& name);

    StageFileRead read(const std::string& name) const;
    // Written whole or not at all; the reason when it was not.
    std::string write(const std::string& name, const std::string& text) const;

    std::filesystem::path folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace editor
