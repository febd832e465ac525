#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line; a newline is added. Goes to stderr unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests install a sink to read the lines the game writes; nullptr restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
