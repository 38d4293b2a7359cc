/*
 * Makes one scratch directory the current one and reads or writes whole binary files there by
 * relative name, so enterFuzzDirectory has to come before the other two calls.
 */
#include "fuzz/fuzz_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_directory.h"

void enterFuzzDirectory() {
    static const TempDirectory directory("lexidie-fuzz");
    if (chdir(directory.path.c_str()) != 0) std::abort();
}

std::string readFuzzFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFuzzFile(const std::string& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
