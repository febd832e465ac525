#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Files the player takes out of the game or brings into it where the game keeps none they can reach
// (the browser: its files stay in the browser's store). The front end that can hand files over
// installs the two ways; elsewhere nothing is offered and the screens keep to the data folder.
namespace fileHandOver {

struct File {
    std::string name;  // as the player's system named it: shown, never used as a path
    std::vector<unsigned char> bytes;
};

struct Ways {
    // Hands `file` to the player (the browser saves it as a download).
    std::function<void(const File& file)> offer;
    // Lets the player pick a file of theirs (of the kinds `accept` lists, ".txt,.prstage"); the file
    // comes later through arrive().
    std::function<void(const std::string& accept)> ask;
};

void install(Ways ways);
bool isOffered();
void offer(const File& file);
void ask(const std::string& accept);
// The front end's delivery of a picked file; the screen that asked takes it on its next frame.
void arrive(File file);
std::optional<File> takeArrived();

}  // namespace fileHandOver

}  // namespace engine
