// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

struct TempDirectory {
    std::string path;
    // `prefix` names the directory under the system's temporary directory; with
    // `withDataFiles` the dictionary, its index and the instructions are copied in.
    explicit TempDirectory(const std::string& prefix = "lexidie", bool withDataFiles = false);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    // The names of what the directory holds, sorted.
    std::vector<std::string> names() const;
};
