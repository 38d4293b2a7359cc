#include "platform/user_name.h"

#include <charconv>
#include <fstream>

std::string userName(uid_t uid, const std::string& passwdPath) {
    std::ifstream passwd(passwdPath);
    std::string line;
    // name:password:uid:...
    while (std::getline(passwd, line)) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        const size_t third = second == std::string::npos ? second : line.find(':', second + 1);
        if (third == std::string::npos || first == 0) continue;
        uid_t found = 0;
        const char* begin = line.data() + second + 1;
        const char* end = line.data() + third;
        const auto [at, error] = std::from_chars(begin, end, found);
        if (error == std::errc{} && at == end && found == uid) return line.substr(0, first);
    }
    return "uid " + std::to_string(uid);
}
