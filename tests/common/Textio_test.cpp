// The expected fields of the fixed-format cases were produced once by a
// Fortran compiler writing and reading the same layouts and records.
#include "common/textio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace vorm {
namespace {

// Wraps format_fixed so that each expectation reads as a layout, the values it takes and the exact
// text written. The initializer lists show that a Val can hold integers, doubles and texts.
std::string fx(const char* layout, const std::vector<Val>& v) { return format_fixed(layout, v); }

// An Iw field right-justifies its value. A value that needs more than w columns fills the whole
// field with asterisks: 12345 needs 5 columns in I4, and -100 needs 4 in I3. I4.3 pads to at least
// three digits, so 7 becomes "007" after the one blank of its width of 4. T6 moves to column 6
// before the overflowing I4.
TEST(FixedFormat, IntegersRightJustifiedWithAsterisksOnOverflow) {
    EXPECT_EQ(fx("(1X,I4,1X,I3)", {12, 5}), "   12   5");
    EXPECT_EQ(fx("(1X,I4,1X,I3)", {12345, -99}), " **** -99");
    EXPECT_EQ(fx("(1X,I3)", {-100}), " ***");
    EXPECT_EQ(fx("(1X,I4.3)", {7}), "  007");
    EXPECT_EQ(fx("(T6,I4)", {12345}), "     ****");
}

TEST(FixedFormat, RealsRoundCorrectlyAndOverflowToAsterisks) {
    EXPECT_EQ(fx("(' ITEM#',I3,' DELTA=',F12.8)", {3, -1.23456789012}), " ITEM#  3 DELTA= -1.23456789");
    EXPECT_EQ(fx("(F12.8)", {1234.5}), "************");
    EXPECT_EQ(fx("(F12.8)", {999.999999994}), "999.99999999");
    EXPECT_EQ(fx("(F12.8)", {999.999999996}), "************");  // rounds up to 1000.00000000
    EXPECT_EQ(fx("(F12.8)", {-99.5}), "-99.50000000");
    EXPECT_EQ(fx("(F4.2)", {0.125}), "0.12");  // an exact tie rounds to even
    EXPECT_EQ(fx("(F4.2)", {0.375}), "0.38");
    EXPECT_EQ(fx("(F5.2)", {-0.001}), "-0.00");
    EXPECT_EQ(fx("(F8.3)", {2.5}), "   2.500");
    EXPECT_EQ(fx("(F5.0)", {3.0}), "   3.");
    EXPECT_EQ(fx("(F3.1)", {10.0}), "***");
    EXPECT_EQ(fx("(1X,F20.2)", {12.345}), "                12.35");
    EXPECT_EQ(fx("(5X,F8.3,5X,F8.5)", {-4.0, 0.00012}), "       -4.000      0.00012");
}

// The zero before the point is dropped only when the field is one column short of it. 0.500 needs
// 5 columns, so F4.3 gives ".500". -0.500 needs 6 columns, so F5.3 gives "-.500", while F6.3 has
// room for the zero. F3.3 cannot hold even ".500", so it is asterisks.
TEST(FixedFormat, LeadingZeroDroppedOnlyWhenThatAloneMakesTheValueFit) {
    EXPECT_EQ(fx("(F4.3)", {0.5}), ".500");
    EXPECT_EQ(fx("(F5.3)", {-0.5}), "-.500");
    EXPECT_EQ(fx("(F6.3)", {-0.5}), "-0.500");
    EXPECT_EQ(fx("(F3.3)", {0.5}), "***");
}

// NaN and infinity of either sign fill the whole width of the field with asterisks. The 1X blank
// before the field is still written.
TEST(FixedFormat, NotANumberAndInfinityFillTheField) {
    EXPECT_EQ(fx("(F12.8)", {std::numeric_limits<double>::quiet_NaN()}), "************");
    EXPECT_EQ(fx("(1X,F8.3)", {-std::numeric_limits<double>::infinity()}), " ********");
    EXPECT_EQ(fx("(E10.3)", {std::numeric_limits<double>::infinity()}), "**********");
}

// Trace of the second and third cases. " ABCDEF" fills columns 1 to 7. T3 returns to column 3, so
// "XY" overwrites B and C. After F the next column is 8. TL2 moves back to column 6, so Z replaces
// E. TR2 then jumps from column 7 to 9, leaving column 8 blank before Q.
TEST(FixedFormat, PositioningWithTabsAndSkips) {
    EXPECT_EQ(fx("(T6,I3)", {42}), "      42");
    EXPECT_EQ(fx("(1X,'ABCDEF',T3,'XY')", {}), " AXYDEF");
    EXPECT_EQ(fx("(1X,'ABCDEF',TL2,'Z',TR2,'Q')", {}), " ABCDZF Q");
}

// A slash ends the current line. When values remain at the layout's end, reversion starts a new
// line: with 3I3, seven values make lines of 3, 3 and 1.
TEST(FixedFormat, SlashAndReversionStartNewLines) {
    EXPECT_EQ(fx("(1X,I5,' SUBJECTS',/,1X,'PASS',1X,I2)", {7, 1}), "     7 SUBJECTS\n PASS  1");
    EXPECT_EQ(fx("(1X,3I3)", {1, 2, 3, 4, 5, 6, 7}), "   1  2  3\n   4  5  6\n   7");
    // Reversion restarts at the last top-level group, with its repeat count.
    EXPECT_EQ(fx("(1X,I2,2(1X,I3))", {1, 2, 3, 4, 5, 6, 7}), "  1   2   3\n   4   5\n   6   7");
}

// Writing stops at the first data descriptor that has no value left, so unused repeats of 11I5 add
// nothing. Literal text before that descriptor, such as " B=", is still written.
TEST(FixedFormat, OutputStopsAtFirstDataDescriptorWithoutValue) {
    EXPECT_EQ(fx("(' ITEM# ',11I5)", {1, 2, 3, -9}), " ITEM#     1    2    3   -9");
    EXPECT_EQ(fx("(2X,I3,2X,11I5)", {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
              "   12      1    2    3    4    5    6    7    8    9   10   11");
    EXPECT_EQ(fx("(' A=',I3,' B=',I3)", {5}), " A=  5 B=");
}

// The 1P scale factor puts one digit before the point; without it, E and D forms write a leading
// "0.". D writes the letter D where E writes E. A three-digit exponent such as -300 takes the
// place of the exponent letter. E12.4 of 0.000123456 rounds its mantissa to 0.1235.
TEST(FixedFormat, ExponentFormsWithScaleFactor) {
    EXPECT_EQ(fx("(1PE14.6)", {-1.0}), " -1.000000E+00");
    EXPECT_EQ(fx("(1PE14.6)", {123456.789}), "  1.234568E+05");
    EXPECT_EQ(fx("(E14.6)", {0.0}), "  0.000000E+00");
    EXPECT_EQ(fx("(1PD24.15)", {3.14159265358979}), "   3.141592653589790D+00");
    EXPECT_EQ(fx("(1PD24.15)", {1.0e-300}), "   1.000000000000000-300");
    EXPECT_EQ(fx("(D24.15)", {0.0}), "   0.000000000000000D+00");
    EXPECT_EQ(fx("(E12.4)", {0.000123456}), "  0.1235E-03");
}

// A with no width takes the text's own length. A5 right-justifies "de" after three blanks. A2
// keeps the leftmost two characters of "xyz". Inside a quoted literal, a doubled quote of the same
// kind writes one quote, whether the quotes are apostrophes or double quotes.
TEST(FixedFormat, TextsAndQuotes) {
    EXPECT_EQ(fx("(A,A5,A2)", {"abc", "de", "xyz"}), "abc   dexy");
    EXPECT_EQ(fx("(' ***** TODAY''S DATE: ',I2,'/',I2,'/',I4,' TODAY''S TIME: ',I2,':',I2,':',I2,' *****')",
                 {1, 2, 2004, 0, 5, 9}),
              " ***** TODAY'S DATE:  1/ 2/2004 TODAY'S TIME:  0: 5: 9 *****");
    EXPECT_EQ(fx("(\"say \"\"hi\"\"\")", {}), "say \"hi\"");
}

TEST(FixedFormat, BadLayoutsAreProgrammingErrors) {
    EXPECT_THROW(fx("1X,I4", {1}), std::invalid_argument);
    EXPECT_THROW(fx("(1X,Q4)", {1}), std::invalid_argument);
    EXPECT_THROW(fx("(F8)", {1.0}), std::invalid_argument);
    EXPECT_THROW(fx("(I4)", {1.5}), std::invalid_argument);
    EXPECT_THROW(fx("('X')", {1}), std::invalid_argument);  // values but nothing to take them
}

// format_free writes one blank, then each item with no separator of its own, so the leading blank
// of " ITEM #" makes two blanks. Reals go through format_free_real, which keeps ten significant
// digits: -12345.678901234 becomes -12345.6789.
TEST(FreeFormat, ItemsFollowOneBlank) {
    EXPECT_EQ(format_free({}), " ");
    EXPECT_EQ(format_free({"start"}), " start");
    EXPECT_EQ(format_free({" ITEM #", 3, ":", 2}), "  ITEM #3:2");
    EXPECT_EQ(format_free({" IS: ", -12345.678901234}), "  IS: -12345.6789");
}

// Trailing zeros are dropped, but one decimal always stays ("1.0"). 1.5e-7 and 3.0e12 switch to
// the exponent form, with nine decimals and a two-digit signed exponent. NaN is written as "NaN".
TEST(FreeFormat, RealsKeepTenSignificantDigits) {
    EXPECT_EQ(format_free_real(0.0), "0.0");
    EXPECT_EQ(format_free_real(1.0), "1.0");
    EXPECT_EQ(format_free_real(0.1), "0.1");
    EXPECT_EQ(format_free_real(2.0 / 3.0), "0.6666666667");
    EXPECT_EQ(format_free_real(-1234567.891234), "-1234567.891");
    EXPECT_EQ(format_free_real(1.5e-7), "1.500000000E-07");
    EXPECT_EQ(format_free_real(3.0e12), "3.000000000E+12");
    EXPECT_EQ(format_free_real(std::nan("")), "NaN");
}

// parse_free_int reads from the start of the line after leading blanks and stops at a blank or a
// comma. A line of blanks gives NoValue rather than Error. A point, a letter, a value past the
// range of long long, or two signs each give Error. parse_free_real also takes D as the exponent
// letter and a trailing point. It refuses "nan", an exponent letter without digits, and a lone
// point.
TEST(FreeRead, NumbersFromTheStartOfTheLine) {
    long long i = 0;
    double x = 0;
    EXPECT_EQ(parse_free_int("8             model", i), FreeValue::Ok);
    EXPECT_EQ(i, 8);
    EXPECT_EQ(parse_free_int("  -12,rest", i), FreeValue::Ok);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(parse_free_int("+7", i), FreeValue::Ok);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(parse_free_int("    ", i), FreeValue::NoValue);
    EXPECT_EQ(parse_free_int("3.5", i), FreeValue::Error);
    EXPECT_EQ(parse_free_int("Y", i), FreeValue::Error);
    EXPECT_EQ(parse_free_int("99999999999999999999", i), FreeValue::Error);
    EXPECT_EQ(parse_free_int("+-15", i), FreeValue::Error);  // one sign at most
    EXPECT_EQ(parse_free_real(".01  criterion", x), FreeValue::Ok);
    EXPECT_DOUBLE_EQ(x, 0.01);
    EXPECT_EQ(parse_free_real("1D-3", x), FreeValue::Ok);
    EXPECT_DOUBLE_EQ(x, 0.001);
    EXPECT_EQ(parse_free_real("-2.5E+1", x), FreeValue::Ok);
    EXPECT_DOUBLE_EQ(x, -25.0);
    EXPECT_EQ(parse_free_real("5.", x), FreeValue::Ok);
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_EQ(parse_free_real("nan", x), FreeValue::Error);
    EXPECT_EQ(parse_free_real("1E", x), FreeValue::Error);
    EXPECT_EQ(parse_free_real(".", x), FreeValue::Error);
    EXPECT_EQ(parse_free_real("+-15", x), FreeValue::Error);
}

// Trace: the empty line and the blank line are passed over by read_int_record, which then takes 12
// from "12   label". read_letter_record takes the first character Y. The following empty line is
// not passed over; it gives a blank letter. read_text_record keeps the trailing blanks but drops
// the CR. With no lines left, read_int_record returns End.
TEST(JobRecords, NumberRecordsPassOverBlankLinesAndLinesLoseTheirCR) {
    std::istringstream in("\r\n   \r\n12   label\r\nY\r\n\r\nC:\\DATA\\X.DAT  \r\n");
    LineReader r(in);
    long long v = 0;
    char c = 0;
    std::string t;
    ASSERT_EQ(read_int_record(r, v), ReadStatus::Ok);
    EXPECT_EQ(v, 12);
    ASSERT_EQ(read_letter_record(r, c), ReadStatus::Ok);
    EXPECT_EQ(c, 'Y');
    ASSERT_EQ(read_letter_record(r, c), ReadStatus::Ok);
    EXPECT_EQ(c, ' ');  // an empty line is a blank letter
    ASSERT_EQ(read_text_record(r, t), ReadStatus::Ok);
    EXPECT_EQ(t, "C:\\DATA\\X.DAT  ");
    EXPECT_EQ(read_int_record(r, v), ReadStatus::End);
}

// A line that is neither blank nor a number is an Error, unlike the blank lines that number
// records pass over.
TEST(JobRecords, NonNumberIsAnError) {
    std::istringstream in("\nabc\n");
    LineReader r(in);
    double x = 0;
    EXPECT_EQ(read_real_record(r, x), ReadStatus::Error);

    // A UTF-8 byte order mark is passed over where a file begins, and nowhere else.
    const std::string mark = "\xEF\xBB\xBF";
    std::istringstream file(mark + "8\n" + mark + "9\n"), console(mark + "8\n");
    // The second constructor argument, false for the console reader, keeps the byte order mark in
    // its first line, so that line reads as no number.
    LineReader f(file), c(console, false);
    EXPECT_EQ(read_real_record(f, x), ReadStatus::Ok);
    EXPECT_EQ(x, 8.0);
    EXPECT_EQ(read_real_record(f, x), ReadStatus::Error);
    EXPECT_EQ(read_real_record(c, x), ReadStatus::Error);
}

// Parses a record format and, if parsing fails, records a failure that shows the layout and the
// reason. It returns the pointer whatever the outcome.
std::unique_ptr<RecordFormat> fmt(const char* s) {
    std::string why;
    auto f = RecordFormat::parse(s, &why);
    EXPECT_TRUE(f) << s << ": " << why;
    return f;
}

// Refused layouts: no outer parentheses, an unclosed one, F and A fields, a zero width, T0, and an
// empty text.
TEST(RecordFormatRead, RejectsFormatsItCannotUse) {
    EXPECT_FALSE(RecordFormat::parse("i4,1x,25i1"));
    EXPECT_FALSE(RecordFormat::parse("(i4,1x,25i1"));
    EXPECT_FALSE(RecordFormat::parse("(F5.2)"));
    EXPECT_FALSE(RecordFormat::parse("(A4,25I1)"));
    EXPECT_FALSE(RecordFormat::parse("(I0,5I1)"));
    EXPECT_FALSE(RecordFormat::parse("(T0,I1)"));
    EXPECT_FALSE(RecordFormat::parse(""));
}

TEST(RecordFormatRead, FieldsBlankFieldsAndShortLines) {
    std::istringstream in("  12 3 4\n 7\n   5123\n");
    LineReader r(in);
    auto f = fmt("(I4,1X,I1,T8,I1)");
    std::vector<std::int64_t> v;
    ASSERT_EQ(f->read(r, 3, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{12, 3, 4}));
    ASSERT_EQ(f->read(r, 3, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{7, 0, 0}));
    ASSERT_EQ(f->read(r, 3, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{5, 2, 0}));
    EXPECT_EQ(f->read(r, 3, v), ReadStatus::End);
}

// Reversion goes back to the inner group (1X,I1) on a new line, so each line after the first
// yields only one value. The file ends before six values are read, which gives End rather than
// Error, after all three lines are read.
TEST(RecordFormatRead, ReversionTakesTheNextLineAndEndOfFileInsideARecordEndsReading) {
    std::istringstream in("\n  99 1 2 3 4\n 5 6\n");
    LineReader r(in);
    auto f = fmt("(I4,(1X,I1))");
    std::vector<std::int64_t> v;
    EXPECT_EQ(f->read(r, 6, v), ReadStatus::End);
    EXPECT_EQ(r.lines_read(), 3);
}

// The first line gives 1, then 2 and 3 through the group repeated twice. Reversion reads 4 and 5
// from the next line. The second record then starts on a fresh line.
TEST(RecordFormatRead, ReversionCompletesARecordOverSeveralLines) {
    std::istringstream in("   1 2 3\n 4 5\n   2 6 7\n 8 9\n");
    LineReader r(in);
    auto f = fmt("(i4,2(1x,i1))");
    std::vector<std::int64_t> v;
    ASSERT_EQ(f->read(r, 5, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(f->read(r, 5, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{2, 6, 7, 8, 9}));
}

// Lower-case descriptors are accepted and each CR is dropped. The slash moves to the next line in
// the middle of a record: 2i5 splits "1234512345", then I4,1X,I1 reads "   9 8".
TEST(RecordFormatRead, CrLfLinesSlashAndCase) {
    std::istringstream in("1234512345\r\n   9 8\r\n");
    LineReader r(in);
    auto f = fmt("(2i5,/,I4,1X,I1)");
    std::vector<std::int64_t> v;
    ASSERT_EQ(f->read(r, 4, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{12345, 12345, 9, 8}));
}

// Columns of " 1 2-9 -3": I4 reads columns 1 to 4, " 1 2", and the blanks inside are ignored,
// giving 12. I2 reads "-9". TL1 steps back to column 6, so I1 reads 9 again. TR1 skips the blank
// in column 7, and I2 reads "-3".
TEST(RecordFormatRead, BlanksInsideAFieldAreIgnoredAndSignsRead) {
    std::istringstream in(" 1 2-9 -3\n");
    LineReader r(in);
    auto f = fmt("(I4,I2,TL1,I1,TR1,I2)");
    std::vector<std::int64_t> v;
    ASSERT_EQ(f->read(r, 4, v), ReadStatus::Ok);
    EXPECT_EQ(v, (std::vector<std::int64_t>{12, -9, 9, -3}));
}

TEST(RecordFormatRead, NonNumericFieldAndFormatWithoutFieldsAreErrors) {
    std::istringstream in("   1 x\n");
    LineReader r(in);
    std::vector<std::int64_t> v;
    EXPECT_EQ(fmt("(I4,1X,I1)")->read(r, 2, v), ReadStatus::Error);
    std::istringstream in2("abc\nabc\n");
    LineReader r2(in2);
    EXPECT_EQ(fmt("(1X)")->read(r2, 1, v), ReadStatus::Error);
}

// Underflow reads as zero and keeps its sign (-1D-999 gives -0.0), while the subnormal 1e-310 is
// kept. Overflow is an Error. The two long texts carry 400 extra zeros on either side of their
// digits.
TEST(FreeRead, UnderflowReadsAsZeroOverflowIsNoNumber) {
    struct Case {
        const char* text;
        FreeValue status;
        double value;
    };
    const std::string tiny_fraction = "0." + std::string(400, '0') + "1E+5";
    const std::string huge_mantissa = "1" + std::string(400, '0') + "E-5";
    const Case cases[] = {
        {"1e-400", FreeValue::Ok, 0.0},
        {"-1D-999 criterion", FreeValue::Ok, -0.0},
        {tiny_fraction.c_str(), FreeValue::Ok, 0.0},
        {"1e-310", FreeValue::Ok, 1e-310},
        {"1e400", FreeValue::Error, 0.0},
        {huge_mantissa.c_str(), FreeValue::Error, 0.0},
    };
    for (const auto& c : cases) {
        double x = 99.0;
        EXPECT_EQ(parse_free_real(c.text, x), c.status) << c.text;
        if (c.status == FreeValue::Ok) {
            EXPECT_EQ(x, c.value) << c.text;
            // signbit is checked separately because -0.0 and 0.0 compare equal.
            EXPECT_EQ(std::signbit(x), std::signbit(c.value)) << c.text;
        }
    }
}

// A line of exactly kMaxLineLength characters is returned whole. One character more makes next
// fail with too_long set, and lines_read counts only the two lines returned.
TEST(LineReading, LineLongerThanAnyRecordIsNotHeld) {
    std::string text = "ok\n" + std::string(LineReader::kMaxLineLength, '7') + "\n" +
                       std::string(LineReader::kMaxLineLength + 1, '7') + "\nnot reached\n";
    std::istringstream in(text);
    LineReader r(in);
    std::string line;
    ASSERT_TRUE(r.next(line));
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line.size(), LineReader::kMaxLineLength);
    EXPECT_FALSE(r.too_long());
    EXPECT_FALSE(r.next(line));
    EXPECT_TRUE(r.too_long());
    EXPECT_EQ(r.lines_read(), 2);

    // In a data record the long line is a read error, not the end of the data.
    std::istringstream data("   1 1\n" + std::string(LineReader::kMaxLineLength + 1, ' ') + "\n");
    LineReader d(data);
    std::vector<std::int64_t> v;
    auto f = fmt("(I4,1X,I1)");
    EXPECT_EQ(f->read(d, 2, v), ReadStatus::Ok);
    EXPECT_EQ(f->read(d, 2, v), ReadStatus::Error);
}

// Anything after the parenthesis that closes the first one is ignored: words, a further ")" or
// blanks.
TEST(RecordFormatRead, TextAfterTheClosingParenthesisIsIgnored) {
    for (const char* text : {"(i4,1x,2i1) ids and two items", "(i4,1x,2i1))", "(i4,1x,2i1)   "}) {
        std::istringstream in("  12 34\n");
        LineReader r(in);
        std::vector<std::int64_t> v;
        ASSERT_EQ(fmt(text)->read(r, 3, v), ReadStatus::Ok) << text;
        EXPECT_EQ(v, (std::vector<std::int64_t>{12, 3, 4})) << text;
    }
}

// A column counter that passes the integer range, groups nested beyond the
// stack, and repeat counts that expand without end are refused before any
// line is read.
TEST(RecordFormatRead, RejectsFormatsBeyondItsBounds) {
    // 101 nesting levels are refused while 100 are taken.
    const std::string deep = std::string(30000, '(') + "I5" + std::string(30000, ')');
    const std::string deep_ok = std::string(100, '(') + "I5" + std::string(100, ')');
    const std::string deep_bad = std::string(101, '(') + "I5" + std::string(101, ')');
    // "(I5,2148(1000000X),15I1)" carries the column past 2,147,483,647. In
    // "(999(1000000X),999990X,I11)", the last field ends at column 1,000,000,001 and is refused,
    // while with I10 it ends at 1,000,000,000 and is taken. Likewise, 120000 slashes or fields are
    // refused, while 50000 slashes are taken.
    for (const std::string& text :
         {std::string("(I5,2148(1000000X),15I1)"), std::string("(999(1000000X),999990X,I11)"), deep, deep_bad,
          std::string("(1000000/)"), std::string("(I1,2(60000/))"), std::string("(60000I1,60000I1)")})
        EXPECT_FALSE(RecordFormat::parse(text)) << text.substr(0, 40);
    EXPECT_TRUE(RecordFormat::parse(deep_ok));
    EXPECT_TRUE(RecordFormat::parse("(999(1000000X),999990X,I10)"));
    EXPECT_TRUE(RecordFormat::parse("(I5,50000/,I1)"));
}

// A field far wider than its line reads what the line holds and blanks for
// the rest.  (That reading costs the characters on the line, not the field's
// width, is timed by bench/textio_bench.cpp on these records.)
TEST(RecordFormatRead, VeryWideFieldsReadWhatTheLineHolds) {
    std::string text;
    for (int k = 1; k <= 2000; ++k) text += std::to_string(k) + "\n";
    std::istringstream in(text);
    LineReader r(in);
    // Each line holds only the digits of k. Field 1 reads them followed by blanks, giving k, and
    // field 101 lies wholly past the line, giving 0. The widths total 101,000,000 columns, inside
    // the bounds refused above.
    auto f = fmt("(101I1000000)");
    std::vector<std::int64_t> v;
    for (int k = 1; k <= 2000; ++k) {
        ASSERT_EQ(f->read(r, 101, v), ReadStatus::Ok);
        ASSERT_EQ(v[0], k);
        ASSERT_EQ(v[100], 0);
    }
}

// Each case: a layout, the record's text and the fields read (NaN: the field
// holds no value of its kind; texts are compared by their first character).
TEST(FixedRead, RecordsComeBackWithTheirLayouts) {
    struct Case {
        const char* layout;
        std::string text;
        std::vector<double> values;
    };
    const double no = std::nan("");
    // Written by fx and read back: 1.234567891 rounds to 1.23457, and 12345.6 needs 11 columns in
    // F10.5, so it is written as asterisks and reads as no number. -0.000004 is written as
    // -0.00000 and reads as zero.
    const char* scratch = "(2(1X,F10.5),1X,I4,1X,A3,F10.5)";
    const Case cases[] = {
        {scratch, fx(scratch, {1.234567891, 12345.6, -7, "+++", -0.000004}), {1.23457, no, -7, '+', 0.0}},
        {"(F6.2,F6.2)", "  1234 12.5", {12.34, 12.5}},    // no point: the last d digits are decimals
        {"(F8.2,F6.0)", "  1.5E2 -3D-1", {150.0, -0.3}},  // exponents
        {"(F4.1,I3,F5.2)", "    1 2", {0.0, 12, 0.0}},    // blanks are nulls, past the line end too
        {"(I2,/,T3,I2)", " 7\n  -4", {7, -4}},            // slash and tab
        {"(1X,I2)", " 1\n 2\n 3", {1, 2, 3}},             // reversion takes the next line
        {"(F5.2,I3,L2)", "1.2.3 x1 T", {no, no, 1}},      // not numbers; a logical
        {"(1P,F6.2)", "  1234", {1.234}},                 // a scale factor with no exponent
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text + "\n");
        LineReader r(in);
        std::vector<FixedField> f;
        ASSERT_EQ(read_fixed(r, c.layout, static_cast<int>(c.values.size()), f), ReadStatus::Ok) << c.layout;
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            // A numeric field is compared through the sum of real and integer, and a text field
            // through its first character's code.
            const double got = !f[k].ok ? no : !f[k].text.empty() ? f[k].text[0] : f[k].real + f[k].integer;
            EXPECT_TRUE(std::isnan(c.values[k]) ? std::isnan(got) : std::fabs(got - c.values[k]) < 1e-15)
                << c.layout << " field " << k << " read " << got;
        }
        // Each case's text is one record, so a further read finds the input used up.
        EXPECT_EQ(read_fixed(r, c.layout, 1, f), ReadStatus::End) << c.layout;
    }
}

}  // namespace
}  // namespace vorm
