#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/InputScript.h"

// A stage's solution: the touches of one attempt that clears it, kept next to the stage as
// txt/stg<N>.sol. The first line names the game's version and the stage file it was made on; the rest
// are lines of the --script format, with frame 0 the frame on which the touch that starts the run
// begins:
//
//   parcel-rush-solution version 0.1.0 stage 3 fnv1a64 5d0c6a8e1f2b3c4d
//   0 began 240 320 1        # starts the run
//   1 ended 240 320 1
//   57 began 240 320 1       # a jump
//   63 ended 240 320 1
//
// The checksum (64-bit FNV-1a of the stage file's bytes) tells a solution made on another version of
// the stage, whose replay would say nothing about this one.
struct SolutionFile {
    std::string gameVersion;
    int stageNumber = 0;
    std::uint64_t stageChecksum = 0;
    std::vector<std::string> comments;  // written after the header, one "# " line each
    std::vector<ScriptEvent> events;    // in frame order
};

struct SolutionFileResult {
    std::optional<SolutionFile> solution;
    std::string error;  // "FILE:LINE: reason" when !solution
};

// 64-bit FNV-1a.
std::uint64_t stageFileChecksum(std::span<const unsigned char> bytes);
// The stage file of `stageNumber` under the asset root, as FileUtils reads it ("txt/stg<N>.txt").
std::string stageFilePath(int stageNumber);

SolutionFileResult parseSolution(const std::string& text, const std::string& fileName);
SolutionFileResult loadSolution(const std::string& path);
// True for text the header can carry as its version: printable ASCII, no blanks, not empty.
bool isPrintableWord(const std::string& text);
// The whole file; its version should be a printable word (saveSolution refuses any other).
std::string formatSolution(const SolutionFile& solution);
// Writes the file in one piece (temporary file, then rename); the reason when it fails or when the
// version is not a printable word (it could not be read back).
std::optional<std::string> saveSolution(const SolutionFile& solution, const std::string& path);
