/*
 * Builds a board answer's JSON text by appending to one string. The constructor opens the entries
 * array, each `add` appends one object, and `finish` closes the array, adds the version and hands
 * the text over. The order is therefore fixed: construct, add rows from first to last place,
 * finish once. `first_` carries the only state between rows, whether a comma is due.
 */
#include "services/backend/server/BoardAnswer.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"

namespace services::server {

namespace {

// The longest int64_t takes 20 characters with its sign, so the conversion always fits and its
// error code needs no check.
void appendInt(std::string& out, int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Uses the JSON library's own formatter because std::to_chars would write 1.0 as "1" where the
// library writes "1.0". JSON has no NaN or infinity, so those become null.
void appendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

}  // namespace

void BoardAnswer::appendString(std::string& out, std::string_view s) {
    if (!backend::wellFormedUtf8(s)) {
        // The library's own error, exactly as dumping the answer would have raised it.
        out += nlohmann::json(std::string(s)).dump();
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Bytes from 0x80 up pass unescaped, since the whole text was already checked as UTF-8.
        // Runs of plain bytes are copied in one piece when an escape or the end is reached.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: {
                const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.append(u, 6);
            }
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

BoardAnswer::BoardAnswer(size_t rows) {
    // An estimate that saves regrowth; longer rows still fit, as the string grows.
    text_.reserve(64 + rows * 160);
    text_ = "{\"entries\":[";
}

void BoardAnswer::add(const BoardRow& row) {
    std::string& o = text_;
    o += first_ ? "{" : ",{";
    first_ = false;
    // The keys in the order the library keeps an object's keys (sorted).
    if (row.displayName) {
        o += "\"displayName\":";
        appendString(o, *row.displayName);
        o += ',';
    }
    if (row.lastLogin) {
        o += "\"lastLogin\":";
        appendDouble(o, *row.lastLogin);
        o += ',';
    }
    if (row.continent && row.country) {
        o += "\"locations\":[{\"continent\":";
        appendString(o, *row.continent);
        o += ",\"country\":";
        appendString(o, *row.country);
        o += "}],";
    }
    o += "\"playerId\":";
    appendString(o, row.playerId);
    o += ",\"position\":";
    appendInt(o, row.position);
    o += ",\"value\":";
    appendInt(o, row.value);
    o += '}';
}

std::string BoardAnswer::finish(int64_t version) {
    text_ += "],\"version\":";
    appendInt(text_, version);
    text_ += '}';
    return std::move(text_);
}

}  // namespace services::server
