/*
 * Builds a complete mail around one PNG, with the base64 pair and the mailbox test that go with
 * it. composeReviewMail writes the headers, a short text part and the encoded picture in that
 * order, and the blank lines matter because they end each block of headers. The mailbox, date and
 * id go into header lines as given, so they must hold no line breaks.
 */
#include "services/pictures/ReviewMail.h"

#include <algorithm>
#include <array>

namespace services {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64(std::string_view b) {
    std::string out;
    out.reserve((b.size() + 2) / 3 * 4);
    for (size_t i = 0; i < b.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(b[i]) << 16;
        if (i + 1 < b.size()) v |= static_cast<uint8_t>(b[i + 1]) << 8;
        if (i + 2 < b.size()) v |= static_cast<uint8_t>(b[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // Missing input bytes become '=' in the last group: the single byte 77 ('M') gives the
        // indexes 19 and 16 and so "TQ==".
        out += i + 1 < b.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < b.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::string unbase64(std::string_view t) {
    std::array<int, 256> val;
    val.fill(-1);
    for (int i = 0; i < 64; ++i) val[static_cast<uint8_t>(kAlphabet[i])] = i;
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : t) {
        if (c == '\r' || c == '\n') continue;
        int v = val[static_cast<uint8_t>(c)];
        if (v < 0) break;  // '=' or anything else ends the data
        // Old bits may run off the top of acc, because just the lowest `bits` of it are still to
        // be written. For "TQ" it holds 19 * 64 + 16 = 1232 in 12 bits; shifting by 4 gives 77,
        // 'M', and the 4 bits left over are dropped.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return out;
}

bool plainMailbox(std::string_view m) {
    if (m.empty() || m.size() > 254) return false;
    if (std::count(m.begin(), m.end(), '@') != 1) return false;
    size_t at = m.find('@');
    if (at == 0 || at + 1 == m.size()) return false;
    // The range 33 to 126 shuts out blanks, line breaks and non-ASCII bytes.
    return std::all_of(m.begin(), m.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 32 && u < 127 && c != '<' && c != '>' && c != ',' && c != ';' && c != '"';
    });
}

std::string composeReviewMail(std::string_view mailbox, std::string_view png,
                              std::string_view date, std::string_view messageId) {
    // The base64 alphabet has no '_', so no line of picture data can be taken for this boundary.
    const std::string boundary = "=_moped_review_" + std::string(messageId.substr(0, 32));
    std::string m;
    auto line = [&m](std::string_view a, std::string_view b = {}) {
        m.append(a).append(b).append("\r\n");
    };
    line("From: ", mailbox);
    line("To: ", mailbox);
    line("Subject: ", kReviewSubject);
    line("Date: ", date);
    line("Message-ID: <" + std::string(messageId) + ">");
    line("MIME-Version: 1.0");
    line("Content-Type: multipart/mixed; boundary=\"" + boundary + "\"");
    line("");
    line("--" + boundary);
    line("Content-Type: text/plain; charset=us-ascii");
    line("Content-Transfer-Encoding: 7bit");
    line("");
    line(kReviewBody);
    line("--" + boundary);
    line("Content-Type: image/png; name=\"" + std::string(kReviewAttachment) + "\"");
    line("Content-Transfer-Encoding: base64");
    line("Content-Disposition: attachment; filename=\"" + std::string(kReviewAttachment) + "\"");
    line("");
    const std::string data = base64(png);
    // MIME allows at most 76 characters on a base64 line; that is 19 whole groups, or 57 bytes of
    // picture.
    for (size_t i = 0; i < data.size(); i += 76) line(std::string_view(data).substr(i, 76));
    line("--" + boundary + "--");
    return m;
}

}  // namespace services
