/*
 * Makes a uniquely named directory for the life of one object, with whole-file reads and writes by
 * name inside it.
 */
#include "support/temp_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDirectory::TempDirectory(const std::string& prefix, bool withDataFiles) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    if (!withDataFiles) return;
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"})
        fs::copy_file(fs::path(LEXIDIE_DATA_DIR) / name, fs::path(path) / name);
}

TempDirectory::~TempDirectory() {
    // With an error_code, remove_all reports a file system failure there instead of throwing out
    // of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempDirectory::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> TempDirectory::names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path))
        found.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order; sorting lets a test compare the list
    // directly.
    std::sort(found.begin(), found.end());
    return found;
}
