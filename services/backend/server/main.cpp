// moped-backend: the game backend server. Settings come from --settings FILE and MOPED_SERVER_*
// variables; --seed FILE loads the made-up players onto fresh boards. The signing key, the mail
// account and every other setting value stay out of the log.
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/backend/server/BackendServer.h"
#include "services/pictures/ReviewMail.h"
#include "services/settings/Settings.h"

namespace {

// Each row gives a setting's name, type, default (as text, numbers too) and help line. main looks
// the values up by these same names, so a name changed here must change there as well. The table
// is static: built on the first call and shared by later ones, which keeps the returned reference
// valid.
const services::Schema& serverSchema() {
    using T = services::SettingType;
    static const services::Schema schema = {
        {"server.listen", T::Text, "127.0.0.1", "address to listen on"},
        {"server.port", T::Number, "8443", "port to listen on"},
        {"server.cert", T::Text, "", "TLS certificate chain (PEM)"},
        {"server.key", T::Text, "", "TLS private key (PEM)"},
        {"server.redis", T::Text, "127.0.0.1:6379", "Redis primary (or a cluster node)"},
        {"server.redisReplica", T::Text, "", "Redis replica for board reads (optional)"},
        {"server.redisCluster", T::Flag, "false", "Redis runs as a cluster"},
        {"server.redisShared", T::Flag, "false",
         "worker threads share one connection a Redis node (fewer system calls on Redis, one "
         "more thread hand-off a request)"},
        {"server.titles", T::Text, "M0PED", "title ids served, comma-separated"},
        {"server.sessionTtlSeconds", T::Number, "86400", "how long a login lasts"},
        {"server.workers", T::Number, "16", "worker threads"},
        {"server.hmacKey", T::Text, "", "signing key of platform tokens (all servers alike)"},
        {"server.tokenTtlSeconds", T::Number, "3600", "how long a platform token lasts"},
        {"server.uploadMaxBytes", T::Number, "8388608", "largest gallery picture taken"},
        {"server.reviewMaxBytes", T::Number, "33554432", "largest review picture taken"},
        {"server.uploadsPerSession", T::Number, "20", "uploads a session may make a window"},
        {"server.uploadsPerAddress", T::Number, "60", "uploads an address may make a window"},
        {"server.reviewsPerSession", T::Number, "3", "review mails a session may send a window"},
        {"server.reviewsPerAddress", T::Number, "10", "review mails an address may send a window"},
        {"server.rateWindowSeconds", T::Number, "3600", "length of a rate-limit window"},
        {"server.trustedProxies", T::Text, "", "load balancers whose X-Forwarded-For is taken"},
        {"server.gallerySeed", T::Text, "", "folder of the pictures fresh galleries start with"},
        {"server.reviewMailbox", T::Text, "", "sender and recipient of the review mail"},
        {"server.smtpHost", T::Text, "", "mail server of the review mail (STARTTLS required)"},
        {"server.smtpPort", T::Number, "587", "its port"},
        {"server.smtpUser", T::Text, "", "mail account"},
        {"server.smtpPassword", T::Text, "", "mail account's password"},
        {"server.smtpCaFile", T::Text, "", "authorities the mail server's certificate must chain to"},
        {"server.smtpTimeoutMs", T::Number, "30000", "longest a mail send may take"},
    };
    return schema;
}

// volatile sig_atomic_t is what a signal handler may portably write. The handler only sets it;
// main's loop looks at it every 100 ms and does the actual stopping, since work such as locking or
// freeing memory is not allowed inside a handler.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsFile, seedFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option needs a value after it: --seed as the last argument falls through to the usage
        // line and exit code 2. The ++i below takes the value too, so it is not read as an option,
        // and an option given twice keeps its last value.
        if ((a == "--settings" || a == "--seed") && i + 1 < argc) {
            (a == "--settings" ? settingsFile : seedFile) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: moped-backend [--settings FILE] [--seed FILE]\n");
            return 2;
        }
    }
    auto log = [](const std::string& l) { std::fprintf(stderr, "moped-backend: %s\n", l.c_str()); };
    auto s = services::Settings::fromFileAndEnvironment(settingsFile, serverSchema(), log);
    services::server::ServerConfig c;
    c.listenAddress = s.text("server.listen");
    c.port = static_cast<int>(s.number("server.port"));
    c.certFile = s.text("server.cert");
    c.keyFile = s.text("server.key");
    c.redis = services::server::RedisAddress::parse(s.text("server.redis"));
    if (!s.text("server.redisReplica").empty())
        c.redisReplica = services::server::RedisAddress::parse(s.text("server.redisReplica"));
    c.redisCluster = s.flag("server.redisCluster");
    c.sharedRedisLinks = s.flag("server.redisShared");
    // Drops what a new ServerConfig holds, so the setting alone decides the list. Empty pieces are
    // skipped: A,,B gives A and B.
    c.titles.clear();
    std::stringstream titles(s.text("server.titles"));
    for (std::string t; std::getline(titles, t, ',');)
        if (!t.empty()) c.titles.push_back(t);
    // A lower limit instead of an error: 5 becomes 60 seconds, 86400 stays.
    c.sessionTtlSeconds = static_cast<int>(std::max(60LL, s.number("server.sessionTtlSeconds")));
    c.workers = static_cast<int>(std::max(1LL, s.number("server.workers")));
    c.hmacKey = s.text("server.hmacKey");
    c.tokenTtlSeconds = static_cast<int>(std::max(60LL, s.number("server.tokenTtlSeconds")));
    if (c.hmacKey.empty()) log("server.hmacKey is not set: platform sign-in is off");
    // For settings that may be 0 but not negative: -4 becomes 0. The rate window below raises the
    // result to at least 1 second.
    auto count = [&](const char* name) { return static_cast<int>(std::max(0LL, s.number(name))); };
    auto& p = c.pictures;
    // At least 1024 before the cast, as a negative number cast to size_t would turn into a huge
    // limit.
    p.uploadMaxBytes = static_cast<size_t>(std::max(1024LL, s.number("server.uploadMaxBytes")));
    p.reviewMaxBytes = static_cast<size_t>(std::max(1024LL, s.number("server.reviewMaxBytes")));
    p.uploadsPerSession = count("server.uploadsPerSession");
    p.uploadsPerAddress = count("server.uploadsPerAddress");
    p.reviewsPerSession = count("server.reviewsPerSession");
    p.reviewsPerAddress = count("server.reviewsPerAddress");
    p.rateWindowSeconds = std::max(1, count("server.rateWindowSeconds"));
    std::stringstream proxies(s.text("server.trustedProxies"));
    for (std::string a; std::getline(proxies, a, ',');)
        if (!a.empty()) p.trustedProxies.push_back(a);
    p.gallerySeed = s.text("server.gallerySeed");
    p.smtp.host = s.text("server.smtpHost");
    p.smtp.port = static_cast<int>(s.number("server.smtpPort"));
    p.smtp.user = s.text("server.smtpUser");
    p.smtp.password = s.text("server.smtpPassword");
    p.smtp.caFile = s.text("server.smtpCaFile");
    // libcurl reads a time-out of 0 as no limit at all, so the lower bound of 1000 ms keeps a mail
    // send from blocking its thread without end.
    p.smtp.timeoutMs = std::max(1000L, static_cast<long>(s.number("server.smtpTimeoutMs")));
    const std::string mailbox = s.text("server.reviewMailbox");
    // A mailbox that fails the check is left out and the start goes on; the log names the setting,
    // not its value.
    if (services::plainMailbox(mailbox))
        p.reviewMailbox = mailbox;
    else if (!mailbox.empty())
        log("server.reviewMailbox is no plain address: review mail is off");
    // Also true when the mailbox was turned down above, so both lines are logged then.
    if (p.reviewMailbox.empty() || p.smtp.host.empty())
        log("server.reviewMailbox or server.smtpHost is not set: review mail is off");
    // 0 or 70000 falls back to the schema's default port instead of ending the program.
    if (p.smtp.port < 1 || p.smtp.port > 65535) {
        log("server.smtpPort is out of range: using 587");
        p.smtp.port = 587;
    }
    // A seed file that was asked for must load: one that cannot be opened, is not valid JSON or
    // makes seedFromJson throw ends the program with code 1, before a server exists.
    if (!seedFile.empty()) {
        try {
            std::ifstream in(seedFile);
            if (!in) throw std::runtime_error("cannot read the seed file");
            c.seed = services::backend::seedFromJson(nlohmann::json::parse(in));
        } catch (const std::exception& e) {
            log(std::string("seed: ") + e.what());
            return 1;
        }
    }
    services::server::BackendServer server(c);
    // Set up before start, so a signal that comes while the server starts is kept in g_stop and
    // the loop below ends at its first test.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::string why;
    // A negative port means failure, with the reason in why; otherwise this port is logged, not
    // the one from the settings.
    int port = server.start(&why);
    if (port < 0) {
        log(why);
        return 1;
    }
    log("serving on " + c.listenAddress + ":" + std::to_string(port));
    std::fflush(stderr);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    log("stopped");
    return 0;
}
