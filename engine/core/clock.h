#pragma once
// The local clock: the date and time of day the game reads (day changes, weekdays, the date
// header of the embedded web server, board periods), in place of the wall clock. It follows the
// system clock until a test or a tool sets it; a set clock then runs on with the frames (real
// frame time, not stretched by the time scale) and can be moved on by hand.
#include <cstdint>
#include <string>

#include "engine/core/system.h"

namespace engine {

struct Time;

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 3;  // 0 Monday .. 6 Sunday
};

class Clock : public EngineSystem {
  public:
    explicit Clock(Engine& engine);
    Clock() = default;  // a free-standing clock (no frames move it)

    // Seconds since 1970-01-01 00:00 UTC.
    double utcNow() const;
    // The local date and time, `utcOffsetSeconds` east of UTC when set, else the system's zone.
    LocalTime local() const;
    LocalTime utc() const;

    // Fixes the clock at this instant and zone; from here it runs on with the frames.
    void set(double utcSeconds, int utcOffsetSeconds = 0);
    void advance(double seconds);
    bool isSet() const { return set_; }
    void followSystem() { set_ = false; }

    static LocalTime civil(double utcSeconds, int offsetSeconds);
    // "Monday" .. "Sunday"; "Mon" .. "Sun".
    static const char* weekdayName(int weekday);
    static const char* weekdayShort(int weekday);
    // Seconds since 1970 of a UTC civil date and time (the inverse of civil()).
    static double fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);

  private:
    double runSeconds() const;  // real seconds the frames have run

    const Time* time_ = nullptr;
    bool set_ = false;
    double base_ = 0;        // utc at the moment it was set
    double setAtRun_ = 0;    // runSeconds() at that moment
    int offset_ = 0;
};

}  // namespace engine
