/*
 * Collects what a descriptor holds, polling before each read.
 */
#include "support/fd_reading.h"

#include <poll.h>
#include <unistd.h>

std::string readAvailable(int fd, int quietMs) {
    std::string got;
    char buffer[4096];
    pollfd entry{fd, POLLIN, 0};
    while (poll(&entry, 1, quietMs) > 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file polls as ready too, so it must stop the loop.
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}
