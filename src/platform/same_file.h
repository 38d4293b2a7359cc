// Whether two descriptors reach the same file: the same inode on the same file system (a
// socket, a pipe or a regular file shared by dup or inheritance), or the same terminal
// device however it was opened.
#pragma once

// False when either descriptor is not open.
bool sameFile(int a, int b);
