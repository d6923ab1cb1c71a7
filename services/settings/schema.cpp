// The game's settings, their defaults and what they mean. Add a service's settings here.
#include "services/settings/Settings.h"

namespace services {

// The default schema of Settings, used where a program names no other. Settings keeps a pointer to
// it and goes back to it for lookups and for the environment, so it must stay in place and
// unchanged while a Settings object lives. The list is built on the first call, and C++ makes that
// initialisation happen once even if several threads arrive together. A setting missing here is
// unknown to the game: loadFile logs and skips it, applyEnvironment does not look for it, and the
// getters return empty text, 0 or false.
const Schema& gameSchema() {
    using T = SettingType;
    // An entry is name, type, default and meaning. Defaults are stored unchecked, so they must
    // already have the form accept would store: whole digits for a Number, "true" or "false" for a
    // Flag, since a default of "yes" would read as false. Names must differ by more than case or
    // dot against underscore, or they share one variable. No name may be the front part of
    // another: a setting called "rooms" would stop loadFile from descending into a nested "rooms"
    // object. For Text, accept takes what it is given, so the words listed in a meaning are not
    // enforced there.
    static const Schema schema = {
        // The game backend (boards, statistics, names, player data, cloud save).
        {"backend.mode", T::Text, "embedded", "embedded (offline, on SQLite) or network"},
        {"backend.url", T::Text, "", "https address of moped-backend, for the network mode"},
        {"backend.title", T::Text, "M0PED", "the game's title id on the backend"},
        {"backend.sessionTtlSeconds", T::Number, "86400", "how long a login lasts"},
        {"backend.offline", T::Flag, "false", "embedded: every call fails as offline"},
        {"backend.failCall", T::Text, "", "embedded: this call (by name) fails"},
        {"backend.latencyFrames", T::Number, "0", "embedded: frames before an answer"},
        // HTTP: pictures, uploads, the date header.
        {"http.mode", T::Text, "embedded", "embedded (a local folder) or network"},
        {"http.embeddedBase", T::Text, "https://moped.invalid/", "embedded: the base address"},
        {"http.embeddedRoot", T::Text, "", "embedded: the folder it maps to (default: web/ in "
                                           "the save folder)"},
        {"http.caFile", T::Text, "", "CA bundle for https (empty: the system's)"},
        {"http.connectTimeoutMs", T::Number, "10000", "connect time-out"},
        {"http.timeoutMs", T::Number, "30000", "whole-request time-out"},
        {"http.maxBodyBytes", T::Number, "8388608", "largest answer body accepted"},
        {"http.offline", T::Flag, "false", "embedded: every request fails as offline"},
        {"http.failCall", T::Text, "", "embedded: requests whose address holds this fail"},
        {"http.latencyFrames", T::Number, "0", "embedded: frames before an answer"},
        // Addresses the game asks for.
        {"time.url", T::Text, "https://moped.invalid/time", "address whose date header gives "
                                                            "the weekday"},
        {"gallery.baseUrl", T::Text, "https://moped.invalid/", "base of the picture galleries"},
        {"upload.url", T::Text, "https://moped.invalid/upload", "where pictures are posted"},
        {"upload.maxBytes", T::Number, "8388608", "largest picture an upload takes"},
        {"review.url", T::Text, "https://moped.invalid/review", "where the review picture is "
                                                                "posted (the server mails it)"},
        {"review.mailbox", T::Text, "review@moped.invalid", "embedded: the review mail's "
                                                            "sender and recipient"},
        {"review.maxBytes", T::Number, "33554432", "largest review picture taken"},
        // The games platform sign-in.
        {"platform.mode", T::Text, "embedded", "embedded or network (signs in at moped-backend)"},
        {"platform.prompt", T::Text, "accept", "embedded: accept, prompt, cancel or error"},
        {"platform.clientId", T::Text, "moped-game", "the platform's client id for this game"},
        {"platform.offline", T::Flag, "false", "embedded: every call fails as offline"},
        {"platform.failCall", T::Text, "", "embedded: this call fails"},
        {"platform.latencyFrames", T::Number, "0", "embedded: frames before an answer"},
        // Network rides: rooms, scene sync, network objects, streams and chat.
        {"rooms.mode", T::Text, "embedded", "embedded (the player alone, in the process) or "
                                            "network (moped-rooms)"},
        {"rooms.server", T::Text, "127.0.0.1:7781", "network: moped-rooms as host:port"},
        {"rooms.scenes", T::Text, "netride3,netride5,netride6",
         "the network track scenes for the lobby's tracks 0, 1 and 2, comma-separated"},
        {"rooms.sendRate", T::Number, "20", "stream records a second of each network object"},
        {"rooms.connectTimeoutMs", T::Number, "5000", "network: connect time-out"},
        {"rooms.offline", T::Flag, "false", "embedded: every connection fails as offline"},
        {"rooms.failCall", T::Text, "", "this call fails (connect, createRoom, joinRoom, "
                                        "joinRandomRoom)"},
        {"rooms.latencyFrames", T::Number, "0", "embedded: frames before an answer"},
        // Rewarded videos: the embedded ad network's house video.
        {"ads.rewardedUnit", T::Text, "house-rewarded", "ad unit of the rewarded video"},
        {"ads.interstitialUnit", T::Text, "house-rewarded-interstitial",
         "ad unit of the rewarded interstitial video"},
        {"ads.fill", T::Flag, "true", "embedded: loads find a video"},
        {"ads.loadError", T::Text, "", "embedded: every load fails with this message"},
        {"ads.showError", T::Text, "", "embedded: every show fails with this message"},
        {"ads.rewardAmount", T::Number, "1", "embedded: the amount a reward reports"},
        {"ads.seconds", T::Number, "5", "embedded: the video's countdown in seconds"},
        {"ads.offline", T::Flag, "false", "embedded: loads fail as a network error"},
        {"ads.failCall", T::Text, "", "embedded: unused"},
        {"ads.latencyFrames", T::Number, "0", "embedded: frames before an answer"},
        // Pages opened in the browser.
        {"links.licence", T::Text, "https://moped.invalid/licence", "the licence agreement"},
        {"links.privacy", T::Text, "https://moped.invalid/privacy", "the privacy text"},
        {"links.store", T::Text, "https://moped.invalid/store", "the store page"},
        {"links.groupChat", T::Text, "https://moped.invalid/chat", "the group-chat invitation"},
        {"links.videoChannel", T::Text, "https://moped.invalid/videos", "the video channel"},
    };
    // Handed out by reference because Settings stores the address; a copy would be gone once the
    // caller's expression ended. Some entries go together with the rooms server: the default of
    // rooms.server matches the address and port it listens on by default, and rooms.scenes has the
    // same name and default in its schema. Both programs therefore read MOPED_ROOMS_SCENES, and
    // setting it in a shared environment changes the two together.
    return schema;
}

}  // namespace services
