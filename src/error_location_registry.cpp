// The one registry of TRELIS.ERR location numbers: every layer's own, gathered where the
// program sees them all. Two steps sharing a number would send a sysop to the wrong one, so
// the build stops on it.
#include <algorithm>
#include <array>
#include <span>

#include "door/door_locations.h"
#include "dropfile/drop_file_locations.h"
#include "game/game_locations.h"
#include "league/league_locations.h"
#include "records/records_locations.h"
#include "setup/setup_locations.h"

namespace {

template <size_t N>
constexpr std::array<int, N> numbersOf(const ErrorPlace (&places)[N]) {
    std::array<int, N> numbers{};
    for (size_t i = 0; i < N; ++i) numbers[i] = places[i].location;
    return numbers;
}

constexpr bool noneShared(std::initializer_list<std::span<const int>> layers) {
    std::array<int, 128> all{};
    size_t count = 0;
    for (std::span<const int> layer : layers)
        for (int number : layer) {
            if (count == all.size()) return false;
            all[count++] = number;
        }
    std::sort(all.begin(), all.begin() + count);
    return std::adjacent_find(all.begin(), all.begin() + count) == all.begin() + count;
}

constexpr auto kGameLocations = numbersOf(kGameErrorPlaces);
constexpr auto kRecordsLocations = numbersOf(kRecordsErrorPlaces);

static_assert(noneShared({kDoorLocations, kDropFileLocations, kGameLocations, kRecordsLocations,
                          kLeagueLocations, kSetupLocations}),
              "two steps share a TRELIS.ERR location number");

}  // namespace
