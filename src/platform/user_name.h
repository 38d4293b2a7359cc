// The name of a user id, read from /etc/passwd itself: the static build has no name service
// switch to ask.
#pragma once

#include <sys/types.h>

#include <string>

// The login name of `uid` in the passwd file at `passwdPath`, else "uid N".
std::string userName(uid_t uid, const std::string& passwdPath = "/etc/passwd");
