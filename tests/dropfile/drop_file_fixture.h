// Shared pieces of the drop-file tests: a temporary directory for the fixtures, text files
// built from their lines, and a table of expected fields.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dropfile/caller_data.h"
#include "platform/clock.h"

// 12 March 1993, 14:05: the clock of every drop-file test.
inline const LocalTime kTestNow{1993, 3, 12, 14, 5, 0, 0};

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lexidie-drop-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

inline std::string joinLines(const std::vector<std::string>& lines,
                             const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

struct Field {
    const char* name;
    std::string actual;
    std::string expected;
};

inline void expectFields(const std::vector<Field>& fields) {
    for (const Field& field : fields) EXPECT_EQ(field.actual, field.expected) << field.name;
}

inline std::string num(int64_t value) {
    return std::to_string(value);
}

// A caller whose drop file is `name` in `dir`.
inline CallerData callerFor(const TempDir& dir, const std::string& name) {
    CallerData caller;
    caller.dropFilePath = dir.file(name);
    caller.sysopName = "SYSOP NAME";
    return caller;
}
