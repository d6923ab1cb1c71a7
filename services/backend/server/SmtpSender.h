#pragma once
// The review mail leaves moped-backend over SMTP: STARTTLS is required (a server that does not
// offer it fails the send), the server's certificate chain and host name are verified, and the
// login uses the account of the server's own settings. The account's name and password never
// reach an error text or the log.
#include <string>
#include <string_view>

namespace services::server {

struct SmtpConfig {
    std::string host;  // empty: no mail goes out
    int port = 587;
    std::string user, password;
    std::string caFile;  // empty: the system's trusted authorities
    long timeoutMs = 30000;
};

struct SmtpResult {
    bool sent = false;
    std::string error;  // for the log and the answer; holds no credential
};

// Sends one RFC 5322 message (CRLF lines) from `from` to `to`; returns when the server has
// accepted it or the send failed. Blocks the calling thread.
SmtpResult sendMail(const SmtpConfig& c, std::string_view from, std::string_view to,
                    std::string_view message);

}  // namespace services::server
