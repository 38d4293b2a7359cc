// Door start-up: system check, command line, the door's configuration lines, the drop file
// (or the local fill), the status rows, the caller's line and the carrier watch.
#pragma once

struct Door;

void doorStart(Door& door);
void detectAnsi(Door& door);
// The local fill of CallerData (command line with LOCAL).
void fillLocalCaller(Door& door);
// The console screen for a drop file that is not there: "Error reading System File!!" and
// 3 seconds; start-up then reports error 53 with the format's place.
void showMissingDropFile(Door& door);
