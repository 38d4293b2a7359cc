/*
 * Finds a user's name by reading the passwd file whole and walking it line by line until the third
 * field equals the id. A file that cannot be opened reads as empty, and so ends in the same
 * fallback text as an id no line holds.
 */
#include "platform/user_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

namespace {

// The whole file, or what could be read of it: a name is a nicety, never a failure.
std::string readPasswd(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return text;
}

}  // namespace

std::string userName(uid_t uid, const std::string& passwdPath) {
    const std::string text = readPasswd(passwdPath);
    std::string_view rest = text;
    while (!rest.empty()) {
        // name:password:uid:...
        const size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        // The line is taken off before the checks, so a skipped line cannot be met again and the
        // loop ends.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        const size_t first = line.find(':');
        // A missing colon is carried along as npos, so the one test of `third` rejects every short
        // line.
        const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        const size_t third = second == std::string_view::npos ? second : line.find(':', second + 1);
        if (third == std::string_view::npos || first == 0) continue;
        uid_t found = 0;
        const char* begin = line.data() + second + 1;
        const char* end = line.data() + third;
        const auto [at, error] = std::from_chars(begin, end, found);
        // The number must fill its field: "10x" stops early, and an empty or too large one is an
        // error.
        if (error == std::errc{} && at == end && found == uid)
            return std::string(line.substr(0, first));
    }
    return "uid " + std::to_string(uid);
}
