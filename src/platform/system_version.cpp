/*
 * Asks the kernel for its release string with uname and reads the leading major and minor numbers,
 * ignoring whatever follows them.
 */
#include "platform/system_version.h"

#include <sys/utsname.h>

#include <cstdlib>

SystemVersion systemVersion() {
    struct utsname name {};
    if (uname(&name) != 0) return {3, 0};
    char* rest = nullptr;
    SystemVersion version;
    version.major = static_cast<int>(std::strtol(name.release, &rest, 10));
    if (rest != nullptr && *rest == '.')
        version.minor = static_cast<int>(std::strtol(rest + 1, nullptr, 10));
    return version;
}
