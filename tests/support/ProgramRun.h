#pragma once

#include <string>
#include <vector>

namespace support {

// What a finished program gave: its exit status (128 + the signal when a signal ended it, as a
// shell reports it), its output and its error output.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
    // The lines of `err` that start with `prefix`.
    std::vector<std::string> errLinesStartingWith(const std::string& prefix) const;
};

// Runs `program` with `args` (stdin from /dev/null) to its end.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);
// Runs it, and once its error output holds `cue` (its own sign of progress; no clock involved)
// sends it `signal`; then waits for its end.
ProgramResult runProgramSignalledAfter(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& cue, int signal);
// The same with the program in a process group of its own and `signal` sent to the whole group, as a
// terminal's Ctrl-C reaches a program and every process it started.
ProgramResult runProgramGroupSignalledAfter(const std::string& program, const std::vector<std::string>& args,
                                            const std::string& cue, int signal);

}  // namespace support
