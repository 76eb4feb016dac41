// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/Csv.h"

namespace {
using Rows = std::vector<CsvRow>;

// Each case pairs raw text with the separator ReadCsv must detect and the rows it must return. The
// case's label goes with every failure, so the failing entry can be found in the table. Line ends
// may be LF, CR LF or a lone CR.
TEST(Csv, ReadsWhatSpreadsheetsAndRadioProgramsWrite) {
    struct Case {
        const char* what;
        std::string text;
        char separator;
        Rows rows;
    };
    const Case cases[] = {
        {"plain, LF", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"CRLF, no final line end", "a,b\r\n1,2", ',', {{"a", "b"}, {"1", "2"}}},
        {"lone CR", "a,b\r1,2\r", ',', {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark", "\xEF\xBB\xBF" "a;b\n1;2\n", ';', {{"a", "b"}, {"1", "2"}}},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "a;b\n", ';', {{"a", "b"}}},
        {"a quoted byte-order mark is text", "\"\xEF\xBB\xBF" "a\";b\n", ';', {{"\xEF\xBB\xBF" "a", "b"}}},
        {"semicolons with decimal commas", "a;b\n1,5;2,5\n", ';', {{"a", "b"}, {"1,5", "2,5"}}},
        {"tabs from the clipboard", "a\tb c\n1\t2\n", '\t', {{"a", "b c"}, {"1", "2"}}},
        {"quoted separators, quotes and a line break", "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\n", ',',
         {{"x, y", "say \"hi\"", "two\nlines"}}},
        {"blanks before an opening quote", "a, \"b,c\"\n", ',', {{"a", "b,c"}}},
        {"a quote inside a field is kept", "5\" reel,b\n", ',', {{"5\" reel", "b"}}},
        {"blank lines left out", "a\n\n  \n,\nb\n", ',', {{"a"}, {"b"}}},
        {"empty fields kept", ",x,\n", ',', {{"", "x", ""}}},
        {"an empty quoted field alone is a blank line", "\"\"\n,x\n", ',', {{"", "x"}}},
        {"unterminated quote ends with the text", "a,\"b\nc", ',', {{"a", "b\nc"}}},
        {"the first line with a separator decides", "A\"\nA\";x\n", ';', {{"A\""}, {"A\"", "x"}}},
        {"nothing", "", ',', {}},
    };
    // Both the detected separator and the rows are checked for every case. In the last case the
    // text is empty, so the rows must be empty too and no row may be made up.
    for (const Case& c : cases) {
        const CsvTable table = ReadCsv(c.text);
        EXPECT_EQ(table.separator, c.separator) << c.what;
        EXPECT_EQ(table.rows, c.rows) << c.what;
    }
}

TEST(Csv, WrittenFieldsReadBackUnchanged) {
    // The rows cover doubled quotes, a separator inside a field, a CR LF inside a field, a leading
    // blank and another separator's character. The checks below run this for every separator.
    const Rows rows = {{"No.", "NAME", "x"}, {"1", "A,\"B\"", " lead"}, {"2", "two\r\nlines", "semi;colon"}, {"", "", ""}};
    for (char separator : {',', ';', '\t'}) {
        const std::string text = WriteCsv(rows, separator);
        const CsvTable back = ReadCsv(text);
        EXPECT_EQ(back.separator, separator);
        // The all-empty row is a blank line to a reader.
        EXPECT_EQ(back.rows, Rows(rows.begin(), rows.end() - 1)) << text;
    }
    // A first row of one field has no separator to find it by.
    for (char separator : {',', ';', '\t'}) {
        // The first row has only one field, so the reader must take the separator from a later
        // row. The empty field at the end of the last row must survive as well.
        const Rows uneven = {{"A\""}, {"A\"", "x;y"}, {"1", "2", ""}};
        EXPECT_EQ(ReadCsv(WriteCsv(uneven, separator)).rows, uneven) << separator;
    }
    // A field that starts with a byte-order mark, first in the text or not.
    const Rows marked = {{"\xEF\xBB\xBF" "a", "\xEF\xBB\xBF"}};
    // WriteCsv is called here without a separator. The reader must not strip the mark from the
    // first field the way it strips one at the very start of the text.
    EXPECT_EQ(ReadCsv(WriteCsv(marked)).rows, marked);
    // Fields that need no quotes are written bare, and each row ends in CR LF.
    EXPECT_EQ(WriteCsv({{"a", "b"}}), "a,b\r\n");
}
}  // namespace
