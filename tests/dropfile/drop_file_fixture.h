// Shared pieces of the drop-file tests: a temporary directory for the fixtures, text files
// built from their lines, and a table of expected fields.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dropfile/caller_data.h"
#include "dropfile/drop_file.h"
#include "platform/clock.h"
#include "support/temp_directory.h"

// 12 March 1993, 14:05: the clock of every drop-file test.
inline const LocalTime kTestNow{1993, 3, 12, 14, 5, 0, 0};

inline std::string joinLines(const std::vector<std::string>& lines,
                             const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// A file name of the format: the shown name, a family's x as node 1 (DORINFO1.DEF).
inline std::string dropFileExampleName(DropFileKind kind) {
    std::string name = dropFileName(kind);
    std::replace(name.begin(), name.end(), 'x', '1');
    return name;
}

struct Field {
    const char* name;
    std::string actual;
    std::string expected;
};

inline void expectFields(const std::vector<Field>& fields) {
    for (const Field& field : fields) EXPECT_EQ(field.actual, field.expected) << field.name;
}

inline std::string flag(bool on) {
    return on ? "on" : "off";
}

inline std::string num(int64_t value) {
    return std::to_string(value);
}

// A caller whose drop file is `name` in `dir`.
inline CallerData callerFor(const TempDirectory& dir, const std::string& name) {
    CallerData caller;
    caller.dropFilePath = dir.file(name);
    caller.sysopName = "SYSOP NAME";
    return caller;
}
