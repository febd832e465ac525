#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Language.h"

// One --screenshot FILE@FRAME: the picture of program frame `frame` saved as `file`.
struct Screenshot {
    std::string file;
    long frame = 0;
};

// What the desktop program was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;           // stop after this many frames
    std::optional<int> stage;             // 1 … 20: start that stage's run directly
    bool practice = false;                // ... in practice
    std::string scriptFile;               // touches and keys to inject
    std::vector<Screenshot> screenshots;  // each --screenshot, in the order given
    bool dumpState = false;
    bool reportFrames = false;  // print the first present's time and the frames presented
    std::string dataDir;
    std::string assetsDir;
    std::string recordFile;  // a clear by hand writes its touches here
    bool fullscreen = false;
    std::optional<Language> language;  // none: the saved setting, else the locale
    bool resetSettings = false;        // start from the default settings (the file is rewritten)
    // --make-shared STAGE SOLUTION --out FILE [--title T] [--author A]: a .prstage file, not a game.
    std::string makeSharedStage;
    std::string makeSharedSolution;
    std::string sharedOut;
    std::string sharedTitle;
    std::string sharedAuthor;
    std::string openShared;  // a .prstage file or a link: proven, then played as --stage plays
    bool showHelp = false;
    bool showVersion = false;
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // one line naming the option and the reason when !options
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
const char* commandLineHelp();
