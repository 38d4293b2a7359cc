/*
 * Shortens the clock's date to eight characters: 03-07-2024 becomes 03-07-24.
 */
#include "records/record_dates.h"

std::string storedDateText(const LocalTime& today) {
    std::string date = clockDateText(today);  // MM-DD-YYYY
    return date.substr(0, 6) + date.substr(8, 2);
}
