#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "data/StageSource.h"
#include "replay/StageProof.h"

// The desktop program's shared-stage options: --make-shared writes a proven .prstage file, and
// --open-shared proves a file or a link before the game plays it.

// --make-shared STAGE SOLUTION --out FILE [--title T --author A]: writes the file and prints its link
// and the proof on stdout. The exit status: 0 written, 1 refused (one line on stderr naming why: the
// replay's outcome when the solution does not clear the stage), 2 bad input files.
int makeSharedStageFile(const CommandLine& options);

struct ProvenSharedStage {
    std::optional<GivenStage> stage;  // proven, ready to play
    StageProof proof;
    std::string error;  // "<what was opened>: refused: <why>" when !stage
};

// --open-shared FILE-or-LINK: a regular file's text when `fileOrLink` names one, else `fileOrLink`
// itself as the link; read, checked and proven by the real game (on a data folder of its own).
ProvenSharedStage proveSharedStage(const std::filesystem::path& assets, const std::string& fileOrLink);
// The same for a link's text (or a fragment, "#stage=…"), never read as a file: `opened` names it in
// the refusal ("the link").
ProvenSharedStage proveSharedLink(const std::filesystem::path& assets, const std::string& link,
                                  const std::string& opened = "the link");
