/* The floor under a keystroke's echo on the console: raw mode, then for every byte read one
 * cell drawn back with the bytes the door sends for it (43), a space for a backspace. With
 * the argument "poll" it waits in poll before each read, as a door watching more than one
 * input must. */
#include <poll.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const int polls = argc > 1 && strcmp(argv[1], "poll") == 0;
    struct termios raw;
    if (tcgetattr(0, &raw) != 0) return 1;
    cfmakeraw(&raw);
    if (tcsetattr(0, TCSANOW, &raw) != 0) return 1;
    static const char ready[] = "\x1b[16;51H";
    if (write(1, ready, sizeof ready - 1) != sizeof ready - 1) return 1;
    char cell[] = "\x1b[?25l\x1b[16;51H\x1b[0;97;40m?\x1b[16;51H\x1b[0m\x1b[?25h";
    char key;
    for (;;) {
        struct pollfd in = {0, POLLIN, 0};
        if (polls && poll(&in, 1, -1) != 1) return 1;
        if (read(0, &key, 1) != 1) return 0;
        cell[24] = key == 0x7f ? ' ' : key;
        if (write(1, cell, sizeof cell - 1) != sizeof cell - 1) return 1;
    }
}
