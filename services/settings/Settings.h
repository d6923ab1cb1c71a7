#pragma once
// Settings of the outside services: addresses, ports, identifiers, CA files and credentials.
// They come from one JSON file and the environment, never from the code; the defaults select
// the embedded services, so the game runs offline with no file at all.
//
// The file holds an object whose keys are the setting names, written flat ("backend.url") or
// nested ({"backend": {"url": ...}}). The environment overrides a setting by its name in upper
// case with dots as underscores and the prefix MOPED_ (backend.url: MOPED_BACKEND_URL).
// A bad setting (unknown name, wrong type) is logged by its name, never by its value: values
// may be credentials.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class SettingType { Text, Number, Flag };

struct SettingInfo {
    std::string name;
    SettingType type;
    std::string defaultValue;  // as text: "embedded", "30", "true"
    std::string meaning;
};

// The settings one program knows. The game's and the server's are two schemas.
using Schema = std::vector<SettingInfo>;
const Schema& gameSchema();

class Settings {
  public:
    using Log = std::function<void(const std::string&)>;

    explicit Settings(const Schema& schema = gameSchema());

    // Reads a file over the defaults. False (with the reason logged) when the file cannot be
    // read or is not a JSON object; the defaults then stand. Bad settings inside are logged and
    // skipped, the good ones kept.
    bool loadFile(const std::filesystem::path& file, const Log& log = {});
    // Reads MOPED_* variables of the settings this schema knows.
    void applyEnvironment(const Log& log = {});
    // The usual start: the file when one is given, then the environment.
    static Settings fromFileAndEnvironment(const std::filesystem::path& file,
                                           const Schema& schema = gameSchema(),
                                           const Log& log = {});

    std::string text(std::string_view name) const;
    long long number(std::string_view name) const;
    bool flag(std::string_view name) const;
    // A comma-separated text setting as its items, blanks around each trimmed, empty ones left
    // out.
    std::vector<std::string> textList(std::string_view name) const;
    // Sets a known setting (tests and tools); an unknown name or a value of the wrong type is
    // refused with a log line naming the setting.
    bool set(std::string_view name, std::string value, const Log& log = {});

    static std::string environmentName(std::string_view name);

  private:
    const SettingInfo* info(std::string_view name) const;
    bool accept(const SettingInfo& s, std::string value, const Log& log, const char* from);

    const Schema* schema_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace services
