/*
 * Reads JSON text or files into a JsonDocument, reporting failures as a message in its error field
 * instead of throwing. A file passes a size check before it is loaded, and the text a depth check
 * before it is parsed. Only text that fails to parse is gone through again, with ErrorFinder, to
 * learn where it broke.
 */
#include "platform/engine/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Only listens for the error, so that a broken file can say where it broke.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message;

    // Returning true tells the parser to carry on; the values themselves are ignored, since just
    // the error matters.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The text is copied because the exception belongs to the parser.
        message = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto close = message.find("] "); message.rfind("[json.", 0) == 0 && close != std::string::npos)
            message.erase(0, close + 2);
        return false;
    }
};

// Whether brackets nest deeper than kMaxJsonDepth anywhere outside strings. Runs before
// the parser, so that a file of a million "[" costs one pass and no allocation.
bool nests_too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it still count as text.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take this below zero; the parser then rejects the text
            // at that bracket.
            --depth;
        }
    }
    return false;
}

} // namespace

JsonDocument parse_json(std::string_view text) {
    JsonDocument doc;
    if (nests_too_deep(text)) {
        doc.error = "not valid JSON (nested deeper than " + std::to_string(kMaxJsonDepth) + " levels)";
        return doc;
    }
    // With exceptions off, a failure comes back as a discarded value that carries no reason, hence
    // the second pass below.
    doc.value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.value.is_discarded()) {
        doc.ok = true;
        return doc;
    }
    ErrorFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    // Replaces the discarded marker with a plain null, so a failed document holds an ordinary
    // value.
    doc.value = nullptr;
    doc.error = "not valid JSON (" + (finder.message.empty() ? std::string("parse error") : finder.message) + ")";
    return doc;
}

JsonDocument read_json_file(const std::filesystem::path& path) {
    std::error_code ec;
    std::ifstream in;
    // Directories and missing paths leave the stream closed and are reported as "cannot be
    // opened".
    if (std::filesystem::is_regular_file(path, ec)) {
        if (std::filesystem::file_size(path, ec) > kMaxJsonFileBytes) {
            JsonDocument doc;
            // Shifting by 20 divides by 1048576, so a limit of 8388608 bytes would read as 8 MB.
            doc.error = "is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MB";
            return doc;
        }
        in.open(path, std::ios::binary);
    }
    if (!in.is_open()) {
        JsonDocument doc;
        doc.error = "cannot be opened";
        return doc;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parse_json() then reports as not valid JSON.
    text << in.rdbuf();
    if (in.bad()) {
        JsonDocument doc;
        doc.error = "cannot be read";
        return doc;
    }
    return parse_json(text.str());
}

} // namespace engine
