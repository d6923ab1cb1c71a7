/*
 * Holds a program's settings as text, checked against a schema that gives their names, types and
 * defaults. The constructor fills in the defaults, then loadFile and applyEnvironment write over
 * them, so the last source applied wins. File, environment and set all store through accept, which
 * refuses values that do not fit the type and leaves the earlier one in place. The typed getters
 * convert the stored text on each call.
 */
#include "services/settings/Settings.h"

#include <algorithm>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace services {

namespace {
void say(const Settings::Log& log, const std::string& line) {
    if (log)
        log(line);
    else
        engine::logLine(line);
}

// An optional minus and 1 to 18 digits. Eighteen digits stay below the 64-bit limit of about
// 9.2e18, so std::stoll in number cannot overflow. "-", "+5" and " 5" are refused.
bool isNumber(const std::string& v) {
    if (v.empty()) return false;
    size_t i = v[0] == '-' ? 1 : 0;
    if (i == v.size() || v.size() - i > 18) return false;
    return v.find_first_not_of("0123456789", i) == std::string::npos;
}
}  // namespace

// Only the schema's address is kept, so the schema must outlive this object. Defaults are stored
// without passing accept.
Settings::Settings(const Schema& schema) : schema_(&schema) {
    for (const SettingInfo& s : schema) values_[s.name] = s.defaultValue;
}

const SettingInfo* Settings::info(std::string_view name) const {
    for (const SettingInfo& s : *schema_)
        if (s.name == name) return &s;
    return nullptr;
}

// The text after the name says where the value came from; the value itself stays out of the log.
bool Settings::accept(const SettingInfo& s, std::string value, const Log& log, const char* from) {
    if (s.type == SettingType::Number && !isNumber(value)) {
        say(log, "settings: " + s.name + " " + from + " is not a whole number; ignored");
        return false;
    }
    if (s.type == SettingType::Flag) {
        // Flags are stored as "true" or "false" alone, because flag compares with "true".
        if (value == "1" || value == "yes") value = "true";
        if (value == "0" || value == "no") value = "false";
        if (value != "true" && value != "false") {
            say(log, "settings: " + s.name + " " + from + " is not true or false; ignored");
            return false;
        }
    }
    values_[s.name] = std::move(value);
    return true;
}

bool Settings::set(std::string_view name, std::string value, const Log& log) {
    const SettingInfo* s = info(name);
    if (!s) {
        say(log, "settings: unknown setting " + std::string(name));
        return false;
    }
    return accept(*s, std::move(value), log, "");
}

bool Settings::loadFile(const std::filesystem::path& file, const Log& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        say(log, "settings: cannot read " + file.string() + "; using the defaults");
        return false;
    }
    // The whole file is parsed before a setting is touched, so a syntax error near its end leaves
    // none of it applied.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it choked on, which may be a password.
        say(log, "settings: " + file.string() + " is not valid JSON (near byte " +
                     std::to_string(e.byte) + "); using the defaults");
        return false;
    }
    if (!doc.is_object()) {
        say(log, "settings: " + file.string() + " does not hold an object; using the defaults");
        return false;
    }
    // A std::function because the lambda calls itself for nested objects. {"backend": {"url":
    // "x"}} is walked with the prefix "backend" and yields "backend.url", the same name as the
    // flat form.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& obj, const std::string& prefix) {
            for (auto it = obj.begin(); it != obj.end(); ++it) {
                std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
                const nlohmann::json& v = it.value();
                const SettingInfo* s = info(name);
                // Known names are tried first: an object given for a real setting is reported as
                // the wrong kind of value, not searched for more names.
                if (!s && v.is_object()) {
                    walk(v, name);
                    continue;
                }
                if (!s) {
                    say(log, "settings: unknown setting " + name + " in " + file.string());
                    continue;
                }
                std::string text;
                // Values become text so that file and environment share the checks in accept.
                // Fractions, null and arrays have no form here and are skipped.
                if (v.is_string())
                    text = v.get<std::string>();
                else if (v.is_number_integer())
                    text = std::to_string(v.get<long long>());
                else if (v.is_boolean())
                    text = v.get<bool>() ? "true" : "false";
                else {
                    say(log, "settings: " + name + " in " + file.string() +
                                 " has the wrong kind of value; ignored");
                    continue;
                }
                // Text must be quoted in the file, while a number may be 30 or "30" and a flag may
                // be true, 1 or "yes".
                if (s->type == SettingType::Text && !v.is_string()) {
                    say(log, "settings: " + name + " in " + file.string() +
                                 " should be text; ignored");
                    continue;
                }
                accept(*s, std::move(text), log, "in the file");
            }
        };
    walk(doc, "");
    return true;
}

// Capitals inside a name leave no trace: rooms.peerTimeoutMs becomes MOPED_ROOMS_PEERTIMEOUTMS.
std::string Settings::environmentName(std::string_view name) {
    std::string env = "MOPED_";
    for (char c : name) env += c == '.' ? '_' : static_cast<char>(std::toupper(c));
    return env;
}

// Looks up the schema's names instead of searching the environment, so an unknown MOPED_ variable
// goes unreported. A variable that is set but empty still counts and blanks a text setting.
void Settings::applyEnvironment(const Log& log) {
    for (const SettingInfo& s : *schema_) {
        std::string env = environmentName(s.name);
        if (const char* v = std::getenv(env.c_str())) accept(s, v, log, ("from " + env).c_str());
    }
}

Settings Settings::fromFileAndEnvironment(const std::filesystem::path& file, const Schema& schema,
                                          const Log& log) {
    Settings s(schema);
    // The result is not needed: after a failed load the defaults stand and the environment still
    // applies.
    if (!file.empty()) s.loadFile(file, log);
    s.applyEnvironment(log);
    return s;
}

std::string Settings::text(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

// An unknown name gives 0 as well, so 0 does not prove that the setting exists.
long long Settings::number(std::string_view name) const {
    std::string v = text(name);
    return isNumber(v) ? std::stoll(v) : 0;
}

bool Settings::flag(std::string_view name) const {
    return text(name) == "true";
}

std::vector<std::string> Settings::textList(std::string_view name) const {
    std::vector<std::string> out;
    std::string list = text(name);
    size_t start = 0;
    // "a, ,b" is cut into "a", " " and "b", and the blank one is dropped. Without a further comma
    // end is the list's size, so start moves one past it and the loop ends. An empty list makes
    // one empty item and so returns nothing.
    while (start <= list.size()) {
        size_t end = std::min(list.find(',', start), list.size());
        std::string item = list.substr(start, end - start);
        auto first = item.find_first_not_of(" \t");
        auto last = item.find_last_not_of(" \t");
        if (first != std::string::npos) out.push_back(item.substr(first, last - first + 1));
        start = end + 1;
    }
    return out;
}

}  // namespace services
