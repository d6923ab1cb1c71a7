#pragma once
// A board read's answer written straight into its JSON text, row by row, instead of built as
// a JSON tree and then dumped: a top-100 board with every profile field is some 700 small
// objects as a tree. The text is byte for byte what the JSON library writes for the same
// answer, {"entries":[...],"version":N} with each object's keys in its sorted order, and a
// text that is not UTF-8 fails with the library's own error, as a dump of it would.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services::server {

struct BoardRow {
    int position = 0;
    std::string_view playerId;
    int32_t value = 0;
    const std::string* displayName = nullptr;  // absent when null
    std::optional<double> lastLogin;
    const std::string* continent = nullptr;  // with country: the one location, when given
    const std::string* country = nullptr;
};

class BoardAnswer {
  public:
    explicit BoardAnswer(size_t rows);
    void add(const BoardRow& row);
    // The whole answer; the object is spent.
    std::string finish(int64_t version);

    // A JSON string of `s` as the library writes it (throws its error for text not UTF-8).
    static void appendString(std::string& out, std::string_view s);

  private:
    std::string text_;
    bool first_ = true;
};

}  // namespace services::server
