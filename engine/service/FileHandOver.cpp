/*
 * Keeps the installed ways and one arrived file in function-local statics. Offering or asking does
 * nothing while its way is empty, and a later arrival replaces a file not yet taken.
 */
#include "engine/service/FileHandOver.h"

#include <utility>

namespace engine::fileHandOver {

namespace {

Ways& installed() {
    static Ways ways;
    return ways;
}

std::optional<File>& arrived() {
    static std::optional<File> file;
    return file;
}

}  // namespace

void install(Ways ways) {
    installed() = std::move(ways);
}

bool isOffered() {
    return installed().offer && installed().ask;
}

void offer(const File& file) {
    if (installed().offer) installed().offer(file);
}

void ask(const std::string& accept) {
    if (installed().ask) installed().ask(accept);
}

void arrive(File file) {
    arrived() = std::move(file);
}

// The exchange empties the slot, so one delivery is taken once.
std::optional<File> takeArrived() {
    return std::exchange(arrived(), std::nullopt);
}

}  // namespace engine::fileHandOver
