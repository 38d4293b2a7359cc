// The running system's version, as the door's start-up checks it.
#pragma once

struct SystemVersion {
    int major = 0;
    int minor = 0;
};

// The kernel's release numbers ("6.1.0-..." gives 6 and 1); 3.0 when it cannot be read.
SystemVersion systemVersion();
