#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSystem.h"
#include "engine/service/RegularFile.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kOnePad =
    "03000000341200007856000002000000,Parcel Test Pad Two,a:b0,b:b1,x:b2,y:b3,start:b7,platform:Linux,\n";

// A gamecontrollerdb.txt in the data folder is read as every data-folder file is: one that is no
// regular file or is larger than its limit is refused with a line saying why, before SDL reads it
// (a FIFO would hang the start before any window shows, a huge file would be read whole).
TEST(SdlSystem, ControllerMappingsAreReadByTheDataFolderFileRules) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        std::string logged;  // after "Gamepads: "
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "cannot read %: it is a FIFO, not a regular file"},
        {"a file over the limit",
         [](const fs::path& file) {
             writeFile(file, kOnePad);
             fs::resize_file(file, kControllerMappingsFileLimit + 1);
         },
         "cannot read %: larger than the limit of 4 MiB"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); },
         "cannot read %: it is a folder, not a file"},
        {"one mapping", [](const fs::path& file) { writeFile(file, kOnePad); }, "1 mappings from %"},
    };
    ASSERT_TRUE(SdlSystem::startVideo(true));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const fs::path file = data.path() / "gamecontrollerdb.txt";
        c.make(file);
        std::vector<std::string> lines;
        setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        SdlSystem::addControllerMappings(file);
        setLogSink(nullptr);
        std::string expected = "Gamepads: " + c.logged;
        expected.replace(expected.find('%'), 1, file.string());
        EXPECT_EQ(lines, std::vector<std::string>{expected});
    }
}

}  // namespace
}  // namespace engine
