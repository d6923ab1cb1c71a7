/*
 * Gets an instant in UTC seconds first, then splits it into calendar fields. Until the clock is
 * set or advanced, instant and zone come from the system; after that the instant is the stored
 * base plus the unscaled frame time run since. The calendar arithmetic works on whole day numbers,
 * so instants before 1970 need division that rounds down.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls last. For 1970-01-01 that gives y
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take the leap days out before dividing by 365. On the last day of an era,
    // 146096, this is 145999 / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int systemOffset(double utc) {
    std::time_t t = static_cast<std::time_t>(std::floor(utc));
    std::tm lt{};
    localtime_r(&t, &lt);
    return static_cast<int>(lt.tm_gmtoff);
}
}  // namespace

Clock::Clock(Engine& engine) : time_(&engine.time()) {}

double Clock::runSeconds() const {
    return time_ ? time_->unscaledTime : 0.0;
}

double Clock::utcNow() const {
    if (set_) return base_ + (runSeconds() - setAtRun_);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime Clock::local() const {
    double now = utcNow();
    return civil(now, set_ ? offset_ : systemOffset(now));
}

LocalTime Clock::utc() const {
    return civil(utcNow(), 0);
}

void Clock::set(double utcSeconds, int utcOffsetSeconds) {
    set_ = true;
    base_ = utcSeconds;
    setAtRun_ = runSeconds();
    offset_ = utcOffsetSeconds;
}

void Clock::advance(double seconds) {
    // Pins an unset clock to the present system time and zone first, since base_ counts only while
    // set_ is true.
    if (!set_) set(utcNow(), systemOffset(utcNow()));
    base_ += seconds;
}

LocalTime Clock::civil(double utcSeconds, int offsetSeconds) {
    int64_t s = static_cast<int64_t>(std::floor(utcSeconds)) + offsetSeconds;
    // Rounds down, so rem stays within 0..86399: s = -1 gives day -1 and rem 86399, which is
    // 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    // 1970-01-01 was a Thursday (3 when Monday is 0).
    t.weekday = static_cast<int>(((days % 7) + 7 + 3) % 7);
    return t;
}

double Clock::fromCivil(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month),
                                             static_cast<unsigned>(day)) *
                                   86400 +
                               hour * 3600 + minute * 60 + second);
}

const char* Clock::weekdayName(int w) {
    static const char* names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                  "Friday", "Saturday", "Sunday"};
    return names[((w % 7) + 7) % 7];
}

const char* Clock::weekdayShort(int w) {
    static const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return names[((w % 7) + 7) % 7];
}

}  // namespace engine
