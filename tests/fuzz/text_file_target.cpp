// The text-file display over any file (instructions, bulletins, the hall of fame): plain text
// paged with its prompts, ANSI screens sent whole. The caller answers every prompt (the first
// byte picks Enter or E); the display ends and hands back to its caller.
#include <string>

#include "door/text_file.h"
#include "fuzz/fuzz_target.h"
#include "support/harness.h"

void fuzzTextFile(std::string_view input) {
    const auto [answer, file] = fuzzChoose(input, 2);
    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    h.door.caller.dropFileKind = kDropChainTxt;  // nothing to write back at an exit
    writeTestFile("SHOWN.TXT", std::string(file));
    h.caller.onIdle = [key = answer == 0 ? "\r" : "E"](Line& line) { lineQueueInput(line, key); };
    const int code =
        harnessRun(h, [](Door& door) { return showTextFile(door, "SHOWN.TXT", true); });
    fuzzExpect(code == -1, "the display ended the door (" + std::to_string(code) + ")");
}
