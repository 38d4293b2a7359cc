/* The floor under any door's start: a static program that writes one byte and ends. */
#include <unistd.h>

int main(void) {
    return write(1, "x", 1) == 1 ? 0 : 1;
}
