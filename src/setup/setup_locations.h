// The setup's numbered step (platform/error_locations.h).
#pragma once

enum SetupLocation {
    kLocSetup = 500,  // lexidie setup writing a door folder
};

inline constexpr int kSetupLocations[] = {kLocSetup};
