#include "server/ServerClock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace ServerClock {

namespace {

std::string format(const std::tm &t, const char *pattern)
{
    char out[64];
    const size_t n = std::strftime(out, sizeof out, pattern, &t);
    return std::string(out, n);
}

int digits(const std::string &text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Exactly "YYYY-MM-DD" in ASCII digits naming a real day: no signs, spaces or
// other spellings of the same day, since the text is a key as well.
std::optional<std::chrono::year_month_day> parseIso(const std::string &iso)
{
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    const int y = digits(iso, 0, 4);
    const int m = digits(iso, 5, 2);
    const int d = digits(iso, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok())
        return std::nullopt;
    return ymd;
}

std::string iso(const std::chrono::year_month_day &ymd)
{
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return out;
}

} // namespace

std::string utcTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return format(t, "%Y-%m-%dT%H:%M:%SZ");
}

LocalNow localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    LocalNow out;
    out.day = format(t, "%Y-%m-%d");
    out.tomorrow = addDays(out.day, 1);
    out.hour = t.tm_hour;
    out.clock = format(t, "%H:%M");
    return out;
}

std::string isoFromDateText(const std::string &dateText)
{
    if (dateText.size() != 10 || dateText[2] != '.' || dateText[5] != '.')
        return {};
    const std::string candidate = dateText.substr(6, 4) + '-' + dateText.substr(3, 2) + '-' + dateText.substr(0, 2);
    return parseIso(candidate) ? candidate : std::string();
}

std::string dateTextFromIso(const std::string &isoDay)
{
    if (!parseIso(isoDay))
        return {};
    return isoDay.substr(8, 2) + '.' + isoDay.substr(5, 2) + '.' + isoDay.substr(0, 4);
}

std::string longRussianDate(const std::string &isoDay)
{
    static const std::array<const char *, 12> months = {"января",   "февраля", "марта",  "апреля",
                                                        "мая",      "июня",    "июля",   "августа",
                                                        "сентября", "октября", "ноября", "декабря"};
    static const std::array<const char *, 7> weekdays = {"воскресенье", "понедельник", "вторник", "среда",
                                                         "четверг",     "пятница",     "суббота"};
    const auto ymd = parseIso(isoDay);
    if (!ymd)
        return isoDay;
    const std::chrono::weekday wd{std::chrono::sys_days(*ymd)};
    return std::to_string(static_cast<unsigned>(ymd->day())) + ' ' + months[static_cast<unsigned>(ymd->month()) - 1] +
           ' ' + std::to_string(static_cast<int>(ymd->year())) + ", " + weekdays[wd.c_encoding()];
}

std::string mondayOf(const std::string &isoDay)
{
    const auto ymd = parseIso(isoDay);
    if (!ymd)
        return {};
    const std::chrono::weekday wd{std::chrono::sys_days(*ymd)};
    return addDays(isoDay, -static_cast<int>(wd.iso_encoding() - 1));
}

std::string addDays(const std::string &isoDay, int days)
{
    const auto ymd = parseIso(isoDay);
    if (!ymd)
        return {};
    return iso(std::chrono::year_month_day(std::chrono::sys_days(*ymd) + std::chrono::days(days)));
}

} // namespace ServerClock
