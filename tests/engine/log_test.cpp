// Log records are single printable lines whatever bytes a message quotes.
#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace {

// Control bytes, 0x7f and bytes that form no valid UTF-8 come out as \x and two lowercase hex
// digits, while quotes and valid multi-byte characters pass unchanged.
TEST(Log, RecordsEscapeRawBytesButKeepTextAndUtf8) {
    const struct {
        // Holds its own length, which the "nul" row needs to carry a zero byte.
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text, \"quoted\"", "plain text, \"quoted\""},
        {"new\nline\ttab\r", "new\\x0aline\\x09tab\\x0d"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"caf\xc3\xa9 \xe2\x80\x94 ok", "caf\xc3\xa9 \xe2\x80\x94 ok"},
        {"bad \xff\xfe lead, \xc3 cut, \xc0\xaf overlong", "bad \\xff\\xfe lead, \\xc3 cut, \\xc0\\xaf overlong"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        engine::log_warning(c.in);
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].text, c.out);
    }
}

} // namespace
