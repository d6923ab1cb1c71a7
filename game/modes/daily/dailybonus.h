#pragma once
// The day change, once at each garage start: the game held at 60 frames a second, a new day of
// the month counted, the daily-bonus window with the day's button, the daily wheelie task's
// goal, the streak unlocks, the once-a-day keys cleared, and the weekday number from the date
// header of the time endpoint (the local clock's when that fails).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"

namespace services {
struct HttpResponse;
}

namespace game {

class dailybonus : public engine::Component {
  public:
    engine::Ref<engine::GameObject> kirjpaiv;
    engine::Template reviewmenu;  // the rate-the-app popup, shown once from the second day
    int howmanyday = 0;
    std::string dayis;
    std::string lastday;
    std::string todaysDates;
    std::string paivaon;
    int paivanumero = 0;

    void start() override;
    engine::Sequence timee();

    // The weekday word of a standard HTTP date ("Sun," of "Sun, 27 Dec 2026 18:00:05 GMT"), or
    // empty when the value is no such date.
    static std::string weekdayWordOf(std::string_view httpDate);
    // 0 Monday .. 5 Saturday by the first abbreviation the word holds; 6 for any other.
    static int weekdayNumberOf(std::string_view word);
    // The day's button and wheelie goal for a day count of 1 or more.
    static std::string buttonOf(int count);
    static int goalOf(int count);

  private:
    void dayChange(int count, const std::string& today);
    void weekday(const services::HttpResponse* answer);
};

}  // namespace game
