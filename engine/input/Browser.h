#pragma once
// Opens an address in the system browser. Only http and https addresses open; anything else
// is refused. A window run hands the address to the system (SDL_OpenURL); headless runs and
// tests only record it, so nothing leaves the process.
//
//   engine.system<engine::Browser>().open("https://moped.invalid/licence");
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Engine;

class Browser : public EngineSystem {
  public:
    explicit Browser(Engine& engine);
    // False (nothing opened, nothing recorded) for an address that is not http or https, or
    // when the system could not open it.
    bool open(const std::string& url);
    // Every address opened, in order (also in window runs).
    const std::vector<std::string>& opened() const { return opened_; }
    // True: hand addresses to the system; false: record only. Starts true only in window runs.
    void setSystem(bool on) { system_ = on; }
    static bool webAddress(std::string_view url);

  private:
    std::vector<std::string> opened_;
    bool system_ = false;
};

}  // namespace engine
