// Fuzz target for the --script reader: any bytes give ordered, finite events or a one-line reason,
// and events written out read back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/ScriptChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const InputScriptResult read = parseInputScript(text, "fuzz.script");
    require(read.events.has_value() == read.error.empty(), "a script is events or has a reason");
    if (!read.events) {
        require(read.error.rfind("fuzz.script:", 0) == 0 && read.error.find('\n') == std::string::npos,
                "a reason is one line naming the file and the line");
        return 0;
    }
    checkEvents(*read.events);
    const InputScriptResult again = parseInputScript(formatInputScript(*read.events), "again.script");
    require(again.events.has_value(), "written events read back");
    require(sameEvents(*again.events, *read.events), "written events read back the same");
    return 0;
}
