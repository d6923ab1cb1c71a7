/*
 * Screens an address by its scheme and characters, passes it to SDL when system opening is on, and
 * records it only once nothing has failed, so a refused or failed address leaves no trace in
 * opened_.
 */
#include "engine/input/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Browser::Browser(Engine& engine) : system_(!engine.config().headless) {}

bool Browser::webAddress(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("https://") && !starts("http://")) return false;
    // No spaces or control characters: the address goes to the system as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; });
}

bool Browser::open(const std::string& url) {
    if (!webAddress(url)) return false;
    if (system_) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
        if (SDL_OpenURL(url.c_str()) != 0) {
            log("browser: the system could not open the page: ", SDL_GetError());
            return false;
        }
#else
        log("browser: this SDL cannot open pages");
        return false;
#endif
    }
    opened_.push_back(url);
    return true;
}

}  // namespace engine
