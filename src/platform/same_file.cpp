#include "platform/same_file.h"

#include <sys/stat.h>

bool sameFile(int a, int b) {
    struct stat first {
    }, second{};
    if (a < 0 || b < 0 || fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino) return true;
    // A pseudo-terminal reached through another devpts mount, or another node of the same
    // device, is still the same line.
    return S_ISCHR(first.st_mode) && S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}
