/* The floor under any door's start and memory: a static program that writes one byte, then
 * waits for its caller to hang up (so its peak memory can be looked at) and ends. */
#include <unistd.h>

int main(void) {
    char byte;
    if (write(1, "x", 1) != 1) return 1;
    while (read(0, &byte, 1) > 0) {
    }
    return 0;
}
