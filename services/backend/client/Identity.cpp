/*
 * Returns the stored secret if it is 32 lower-case hex digits, otherwise stores and returns a new
 * one from 16 random bytes.
 */
#include "services/backend/client/Identity.h"

#include "engine/prefs/prefs.h"
#include "services/backend/common/rules.h"

namespace services {

std::string installSecret(engine::Prefs& prefs) {
    std::string s = prefs.getString(kInstallSecretKey);
    if (s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos) return s;
    s = backend::randomHex(16);
    prefs.setString(kInstallSecretKey, s);
    return s;
}

}  // namespace services
