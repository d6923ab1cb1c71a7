#pragma once
// The install's login secret: 128 bits from the system's random source (never the game's
// seeded random), made once per install and kept in the preferences store. The backend knows
// the player by it; the player name is only a display name, so typing someone's name gets
// nobody their account, and two installs under one name are two accounts. The secret is
// passed straight to the backend's login: it never goes to the log, a component field or the
// screen. A full reset of the store makes a new one (a new account, as a new install).
#include <string>

namespace engine {
class Prefs;
}

namespace services {

constexpr const char* kInstallSecretKey = "backendsecret";

std::string installSecret(engine::Prefs& prefs);

}  // namespace services
