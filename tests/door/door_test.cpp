// The door's variables: a test's own first, then the process's environment block as it is.
#include "door/door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EnvironmentValue, GivenValuesFirstThenTheProcessBlockByWholeName) {
    std::vector<std::string> block = {
        "PCBDIR=/bbs/pcb",        "PCBDIRX=/wrong",         "PCBNODE", "LEXIDIE_COM1=/dev/ttyUSB0",
        "XDG_RUNTIME_DIR=/run/1", "XDG_RUNTIME_DIR=/run/2", "EMPTY="};
    std::vector<char*> entries;
    for (std::string& entry : block) entries.push_back(entry.data());
    entries.push_back(nullptr);
    Door door;
    door.processEnvironment = entries.data();
    door.environment["LEXIDIE_COM1"] = "/dev/pts/7";
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"PCBDIR", "/bbs/pcb"},          // not the longer name after it
        {"PCBNODE", ""},                 // an entry without a value sign is no variable
        {"LEXIDIE_COM1", "/dev/pts/7"},  // the door's own value stands before the block
        {"XDG_RUNTIME_DIR", "/run/2"},   // given twice: the last
        {"EMPTY", ""},
        {"PCB", ""},  // a name's beginning is not the name
        {"WCNODEID", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(environmentValue(door, c.name), c.value) << c.name;
    door.processEnvironment = nullptr;
    EXPECT_EQ(environmentValue(door, "PCBDIR"), "");
}

}  // namespace
