#pragma once

#include <string>

// Time as the server's texts write it.
namespace ServerClock {

// Now in UTC, "2026-03-05T10:15:00Z".
std::string utcTimestamp();

// The local date and time now.
struct LocalNow
{
    std::string day;      // ISO, "2026-03-05"
    std::string tomorrow; // ISO
    int hour = 0;
    std::string clock; // "10:15"
};
LocalNow localNow();

// "05.03.2025" → "2025-03-05"; empty when it is no real date.
std::string isoFromDateText(const std::string &dateText);
// "2025-03-05" → "05.03.2025"; empty when it is no real date.
std::string dateTextFromIso(const std::string &iso);
// "5 марта 2025, среда"
std::string longRussianDate(const std::string &iso);
// The Monday of the ISO day's week.
std::string mondayOf(const std::string &iso);
// The ISO day `days` after `iso` (negative: before).
std::string addDays(const std::string &iso, int days);

} // namespace ServerClock
