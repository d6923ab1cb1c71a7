/*
 * Hands one finished mail to an SMTP server through libcurl, in one blocking call on the caller's
 * thread. sendMail sets up a fresh handle for each mail, and while curl_easy_perform runs, libcurl
 * pulls the text through readMessage, which walks a Reader along the caller's view without copying
 * the whole message first. Failures come back as text in SmtpResult, with sent left false.
 */
#include "services/backend/server/SmtpSender.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace services::server {

namespace {

struct Reader {
    std::string_view rest;
};

// Copies the next piece and cuts it off the view, so the view's length is what is still to send.
// With 70000 bytes left and room for 65536 it gives 65536, then 4464, then 0, which libcurl takes
// as the end of the mail.
size_t readMessage(char* out, size_t size, size_t count, void* user) {
    auto* r = static_cast<Reader*>(user);
    size_t n = std::min(size * count, r->rest.size());
    std::memcpy(out, r->rest.data(), n);
    r->rest.remove_prefix(n);
    return n;
}

// The host part of a URL in brackets when it is an IPv6 address.
std::string urlHost(const std::string& host) {
    // The port is a field of its own, so a colon is taken to mean IPv6: ::1 becomes [::1].
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

SmtpResult sendMail(const SmtpConfig& c, std::string_view from, std::string_view to,
                    std::string_view message) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    SmtpResult result;
    if (c.host.empty()) {
        result.error = "no SMTP server is set";
        return result;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "the mail client could not start";
        return result;
    }
    CURL* h = curl.get();
    const std::string url = "smtp://" + urlHost(c.host) + ":" + std::to_string(c.port);
    const std::string mailFrom = "<" + std::string(from) + ">";
    const std::string rcpt = "<" + std::string(to) + ">";
    // libcurl keeps only the pointer to this list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcpts(curl_slist_append(nullptr, rcpt.c_str()),
                                                             curl_slist_free_all);
    Reader reader{message};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    // STARTTLS or nothing; the certificate must chain to a trusted authority and name the host.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!c.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.caFile.c_str());
    if (!c.user.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpts.get());
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(h, CURLOPT_READDATA, &reader);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    // The connect limit is capped at 10 seconds: 30000 gives 10000, 4000 stays 4000.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(c.timeoutMs, 10000L));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, c.timeoutMs);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    CURLcode code = curl_easy_perform(h);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    // The library's own text for the code only: the error buffer could quote the server.
    long reply = 0;
    // Stays 0 when the failure came before a server reply, and then no code is added.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply);
    result.error = std::string(curl_easy_strerror(code));
    if (reply > 0) result.error += " (SMTP " + std::to_string(reply) + ")";
    return result;
}

}  // namespace services::server
