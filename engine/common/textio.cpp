/*
 * Formats and reads text records in the manner of Fortran edit descriptors. LayoutParser turns a
 * layout such as "(1X,I3,2F8.2)" into a flat list of nodes, with repeat counts expanded, groups
 * inlined and the start of the last top-level group kept as the point to resume at when the list
 * runs out. Output walks those nodes over a list of Val items, building each line column by column
 * and starting another at '/' or at each reversion; input walks them over the lines of a
 * LineReader through the shared walk_record. RecordFormat parses a data file's layout once and
 * keeps it, limited to integer and positioning descriptors, while other layouts are parsed at
 * every call. Free-format helpers write records that begin with a blank and read the first value
 * of a line; readers drop blanks in numeric fields, refuse numbers beyond a double's range and
 * read an underflow as zero.
 */
#include "common/textio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace vorm {

// ---- values ----------------------------------------------------------------

long long Val::as_int() const {
    if (kind_ != Kind::Int) throw std::invalid_argument("integer edit descriptor given a value that is not an integer");
    return i_;
}

double Val::as_real() const {
    // An Int widens to double, so F and E fields also take integers; only a Text value throws.
    if (kind_ == Kind::Real) return d_;
    if (kind_ == Kind::Int) return static_cast<double>(i_);
    throw std::invalid_argument("real edit descriptor given a text");
}

// ---- layouts -----------------------------------------------------------------

struct RecordFormat::Node {
    // One descriptor of a flattened layout. Beside the meanings noted on them, w also holds the
    // count for X and the distance for TL and TR, the 1-based column for T and the signed factor
    // for Scale; text holds a literal's characters and letter the exponent letter, E or D, that an
    // E node prints.
    enum class K { Lit, I, F, E, A, L, X, T, TL, TR, Slash, Colon, Scale } k = K::Lit;
    int w = 0;  // field width (-1: none given, for A)
    int d = 0;  // digits after the point; minimum digits for I (-1: none)
    int e = 0;  // exponent digits for E/D (0: default)
    char letter = 'E';
    std::string text;
};
using Node = RecordFormat::Node;

// A node of kind k with every other field at its default, for descriptors that carry no width of
// their own.
Node node(Node::K k) {
    Node n;
    n.k = k;
    return n;
}

namespace {

// Bounds on a layout, checked while it is parsed, so that a format given at
// run time can neither exhaust memory or the stack nor move a column counter
// past what it can hold: descriptors after every repeat count is expanded,
// groups open at once, and the column a data format can reach (far beyond any
// real record, far below the overflow of a counter).
constexpr std::size_t kMaxExpanded = 100000;
constexpr int kMaxDepth = 100;
constexpr long long kMaxColumn = 1000000000;

// reversion stays 0 when the top level has no group, so a layout such as "(1X,I3)" starts each
// further line from its first node.
struct Flat {
    std::vector<Node> nodes;
    std::size_t reversion = 0;  // start of the last top-level group
};

class LayoutParser {
public:
    explicit LayoutParser(std::string_view s) : s_(s) {}

    // The text must open with '(' after any blanks; depth_ counts that outer group as level 1, so
    // kMaxDepth bounds the groups nested inside it.
    bool parse(Flat& out, std::string* why) {
        skip_blanks();
        if (!eat('(')) return fail(why, "the format must begin with '('");
        depth_ = 1;
        // Whatever follows the closing ')' is no part of the format.
        return parse_list(out.nodes, true, out.reversion, why);
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
    int depth_ = 0;

    // Every failing path returns through here, so why may be null when only the yes or no is
    // wanted.
    static bool fail(std::string* why, const char* msg) {
        if (why) *why = msg;
        return false;
    }
    void skip_blanks() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
    }
    bool eat(char c) {
        skip_blanks();
        if (p_ < s_.size() && s_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // Skips blanks first and folds a lower-case letter, so "i3" and "I3" parse alike; '\0' stands
    // for the end of the text, which matches no descriptor.
    char peek_upper() {
        skip_blanks();
        if (p_ >= s_.size()) return '\0';
        char c = s_[p_];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Digits only, no sign; a value is refused once it passes 1000000, which keeps widths, counts
    // and columns far below int overflow even after they are added up.
    bool number(int& v) {
        skip_blanks();
        std::size_t b = p_;
        long long acc = 0;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') {
            acc = acc * 10 + (s_[p_] - '0');
            if (acc > 1000000) return false;
            ++p_;
        }
        if (p_ == b) return false;
        v = static_cast<int>(acc);
        return true;
    }

    // Appends `times` copies of part, unless that would pass the expanded size.
    static bool append(std::vector<Node>& out, const std::vector<Node>& part, int times, std::string* why) {
        // The size check multiplies before copying, so "(99999(99999I1))" is refused without
        // building the outer expansion; a repeat count of 0 appends nothing.
        if (static_cast<std::size_t>(times) * part.size() + out.size() > kMaxExpanded)
            return fail(why, "format too long");
        for (int t = 0; t < times; ++t) out.insert(out.end(), part.begin(), part.end());
        return true;
    }

    // Parses up to and including the closing ')'.
    bool parse_list(std::vector<Node>& out, bool top, std::size_t& reversion, std::string* why) {
        // Commas are optional separators: "(I2I3)" and "(I2,,I3)" both give two fields. The size
        // check after each item also catches literals and single nodes, which are pushed without
        // append().
        for (;;) {
            skip_blanks();
            if (p_ >= s_.size()) return fail(why, "missing ')'");
            char c = s_[p_];
            if (c == ')') {
                ++p_;
                return true;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            if (!parse_item(out, top, reversion, why)) return false;
            if (out.size() > kMaxExpanded) return fail(why, "format too long");
        }
    }

    bool parse_item(std::vector<Node>& out, bool top, std::size_t& reversion, std::string* why) {
        char c = s_[p_];
        // A quoted literal in ' or "; the same quote written twice stands for one, so 'IT''S'
        // gives IT'S. Blanks inside are kept, since only eat(), number() and peek_upper() skip
        // them and none runs in this loop.
        if (c == '\'' || c == '"') {
            ++p_;
            Node n = node(Node::K::Lit);
            for (;;) {
                if (p_ >= s_.size()) return fail(why, "unterminated text");
                if (s_[p_] == c) {
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
                        n.text += c;
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                n.text += s_[p_++];
            }
            out.push_back(n);
            return true;
        }
        // A leading number is a repeat count for what follows; a sign is allowed only before P, so
        // "-1P" is a scale factor of -1 while "-1X" is refused.
        int repeat = 1;
        bool has_repeat = false;
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            ++p_;
            if (!number(repeat)) return fail(why, "sign without a number");
            if (peek_upper() != 'P') return fail(why, "signed number must be a scale factor");
            has_repeat = true;
        } else if (c >= '0' && c <= '9') {
            if (!number(repeat)) return fail(why, "bad number");
            has_repeat = true;
        }
        char u = peek_upper();
        // A group is parsed into its own vector and copied repeat times. At the top level
        // reversion is set to where its first copy starts, so the last top-level group wins:
        // "(A3,2(I2),I1)" expands to A3 I2 I2 I1 with reversion 1.
        if (u == '(') {
            ++p_;
            if (++depth_ > kMaxDepth) return fail(why, "groups nested too deeply");
            std::vector<Node> inner;
            std::size_t inner_rev = 0;
            if (!parse_list(inner, false, inner_rev, why)) return false;
            --depth_;
            if (top) reversion = out.size();
            return append(out, inner, repeat, why);
        }
        // The factor is kept, signed, in w; a number must come before P, and in "1PE12.4" the E
        // after it is parsed as the next item.
        if (u == 'P') {
            ++p_;
            if (!has_repeat) return fail(why, "P without a scale factor");
            Node n = node(Node::K::Scale);
            n.w = negative ? -repeat : repeat;
            out.push_back(n);
            return true;
        }
        // X keeps its count in one node instead of repeated nodes; without a number it skips one
        // column.
        if (u == 'X') {
            ++p_;
            Node n = node(Node::K::X);
            n.w = repeat;
            out.push_back(n);
            return true;
        }
        // A repeated '/' becomes that many Slash nodes, each one ending a line.
        if (u == '/') {
            ++p_;
            return append(out, {node(Node::K::Slash)}, repeat, why);
        }
        if (u == ':') {
            ++p_;
            out.push_back(node(Node::K::Colon));
            return true;
        }
        // T, TL and TR take no repeat count but need a column or distance after the letter; T
        // counts columns from 1, so T0 is refused, while TL0 and TR0 are accepted and move
        // nothing.
        if (u == 'T') {
            ++p_;
            if (has_repeat) return fail(why, "repeat count before T");
            char v = peek_upper();
            Node n = node(Node::K::T);
            if (v == 'L' || v == 'R') {
                ++p_;
                n.k = v == 'L' ? Node::K::TL : Node::K::TR;
            }
            if (!number(n.w)) return fail(why, "T needs a column");
            if (n.k == Node::K::T && n.w < 1) return fail(why, "T column must be at least 1");
            out.push_back(n);
            return true;
        }
        // The data descriptors; D becomes an E node that remembers its letter for output.
        Node n;
        switch (u) {
            case 'I':
                n.k = Node::K::I;
                break;
            case 'F':
                n.k = Node::K::F;
                break;
            case 'E':
            case 'D':
                n.k = Node::K::E;
                n.letter = u;
                break;
            case 'A':
                n.k = Node::K::A;
                break;
            case 'L':
                n.k = Node::K::L;
                break;
            default:
                return fail(why, "unknown edit descriptor");
        }
        ++p_;
        n.w = -1;
        n.d = -1;
        skip_blanks();
        if (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') number(n.w);
        if (n.k != Node::K::A && n.w < 0) return fail(why, "edit descriptor needs a width");
        if (eat('.')) {
            if (!number(n.d)) return fail(why, "bad digits after '.'");
        }
        if (n.k == Node::K::F || n.k == Node::K::E) {
            if (n.d < 0) return fail(why, "F, E and D need .d");
        }
        // An exponent width follows as E and digits, as in "E12.4E3"; a width above 9 is refused,
        // matching the cap edit_E puts on it.
        if (n.k == Node::K::E && peek_upper() == 'E') {
            ++p_;
            if (!number(n.e) || n.e > 9) return fail(why, "bad exponent width");
        }
        return append(out, {n}, repeat, why);
    }
};

// Parsed at every use: a layout is short, and a parse kept between calls would
// be state outside the run.
Flat layout(std::string_view text) {
    // A bad layout throws std::invalid_argument naming the layout and the parser's reason, unlike
    // RecordFormat::parse, which returns null with the reason.
    Flat f;
    std::string why;
    if (!LayoutParser(text).parse(f, &why)) throw std::invalid_argument("bad layout " + std::string(text) + ": " + why);
    return f;
}

// A negative width gives an empty string.
std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// A data field that holds asterisks holds nothing else: no value is written
// with one.
bool is_stars(const std::string& field) { return !field.empty() && field.find_first_not_of('*') == std::string::npos; }

// Right-justifies s in w columns; text that does not fit becomes w asterisks, and a width of 0 or
// less leaves s as it is, which int_in_full relies on. fit("42", 4) is "  42"; fit("12345", 3) is
// "***".
std::string fit(std::string s, int w) {
    if (w <= 0) return s;
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The magnitude is taken as unsigned so the most negative long long negates without overflow. m is
// the minimum digit count: 0 with a value of 0 prints only blanks, a larger m pads with zeros, -1
// adds nothing; edit_I(-7, 5, 3) gives " -007".
std::string edit_I(long long v, int w, int m) {
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(mag);
    if (m == 0 && v == 0) digits.clear();
    if (m > 0 && static_cast<int>(digits.size()) < m)
        digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    if (v < 0) digits.insert(0, 1, '-');
    return fit(digits, w);
}

// The scale factor multiplies the value by 10 to its power before printing. With d of 0 the '#'
// flag keeps the point, so 3.0 prints "3."; when the text is wider than w a zero before the point
// is dropped before fit gives up, so edit_F(0.5, 3, 2, 0) turns "0.50" into ".50". Infinite or NaN
// values give asterisks.
std::string edit_F(double x, int w, int d, int scale) {
    if (!std::isfinite(x)) return stars(w);
    if (scale != 0) x *= std::pow(10.0, scale);
    char buf[400];
    std::snprintf(buf, sizeof buf, d == 0 ? "%#.*f" : "%.*f", d, x);
    std::string s(buf);
    if (w > 0 && static_cast<int>(s.size()) > w) {
        if (s.rfind("0.", 0) == 0)
            s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0)
            s.erase(1, 1);
    }
    return fit(s, w);
}

// The value is first held as 0.digits times a power of ten, then the scale factor moves digits
// across the point. For 1234.0 with d of 3 and no scale, "%.2E" gives "1.23E+03", digits "123" and
// exp10 4: "0.123E+04". With scale 1 the same value gives "1.234E+03"; with scale -1 and d of 4,
// "0.0123E+05".
std::string edit_E(double x, int w, int d, int e, int scale, char letter) {
    if (!std::isfinite(x)) return stars(w);
    // Significant digits shown: d+1 with a positive scale factor, d+k otherwise.
    int nsig = scale > 0 ? d + 1 : d + scale;
    // A scale factor that leaves no significant digit, or one too large for d, cannot be shown and
    // gives asterisks.
    if (nsig < 1 || (scale > 0 && scale >= d + 2)) return stars(w);
    std::string digits;
    int exp10 = 0;  // value = 0.digits * 10^exp10
    // Zero prints as zeros with exponent 0 whatever the scale; its sign is never shown, since the
    // minus below needs a non-zero value.
    if (x == 0.0) {
        digits.assign(static_cast<std::size_t>(nsig), '0');
        exp10 = 0;
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", nsig - 1, std::fabs(x));
        std::string s(buf);
        auto epos = s.find('E');
        for (std::size_t k = 0; k < epos; ++k)
            if (s[k] != '.') digits += s[k];
        // The printed exponent belongs to the d.ddd form, one less than the 0.ddd form needs,
        // hence the +1; a rounding that carries, as 9.99 to 1.0E+01, is already in it.
        exp10 = std::atoi(s.c_str() + epos + 1) + 1;
    }
    int shown_exp = x == 0.0 ? 0 : exp10 - scale;
    std::string mant;
    // A positive scale puts scale digits before the point, using the extra digit counted in nsig;
    // zero or a negative scale puts -scale zeros after "0.".
    if (scale > 0) {
        mant = digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    } else {
        mant = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    }
    std::string ex;
    int ae = std::abs(shown_exp);
    char sign = shown_exp < 0 ? '-' : '+';
    char buf[32];
    // With an exponent width e the exponent is zero-padded to e digits and a wider one gives
    // asterisks; without one it gets the letter and two digits up to 99, drops the letter for
    // three digits up to 999, as "+123", and gives asterisks beyond.
    if (e > 0) {
        std::snprintf(buf, sizeof buf, "%0*d", std::min(e, 9), std::min(ae, 999));
        if (static_cast<int>(std::string(buf).size()) > e) return stars(w);
        ex = std::string(1, letter) + sign + buf;
    } else if (ae <= 99) {
        std::snprintf(buf, sizeof buf, "%02d", ae);
        ex = std::string(1, letter) + sign + buf;
    } else if (ae <= 999) {
        std::snprintf(buf, sizeof buf, "%03d", ae);
        ex = std::string(1, sign) + buf;
    } else {
        return stars(w);
    }
    std::string s = (std::signbit(x) && x != 0.0 ? "-" : "") + mant + ex;
    // Only when the text is too wide and the scale is not positive, the zero of a leading "0." is
    // dropped, after a minus if there is one, as edit_F does.
    if (w > 0 && static_cast<int>(s.size()) > w && scale <= 0) {
        auto z = s.find("0.");
        if (z != std::string::npos && z <= 1) s.erase(z, 1);
    }
    return fit(s, w);
}

// Without a width the text is written whole; a longer text keeps its first w characters, a shorter
// one is padded with blanks on the left.
std::string edit_A(const std::string& s, int w) {
    if (w < 0) return s;
    if (static_cast<int>(s.size()) >= w) return s.substr(0, static_cast<std::size_t>(w));
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The descriptors that take a value; every other node writes a literal or moves the column.
bool is_data(Node::K k) {
    return k == Node::K::I || k == Node::K::F || k == Node::K::E || k == Node::K::A || k == Node::K::L;
}

// Writes text from column pos, padding with blanks up to it; text already there is overwritten,
// which is how T and TL let a field write over an earlier one.
void put(std::string& line, int pos, const std::string& text) {
    if (static_cast<int>(line.size()) < pos) line.resize(static_cast<std::size_t>(pos), ' ');
    std::size_t p = static_cast<std::size_t>(pos);
    if (line.size() < p + text.size()) line.resize(p + text.size(), ' ');
    line.replace(p, text.size(), text);
}

}  // namespace

// ---- fixed-format output ---------------------------------------------------

std::vector<std::string> format_fixed_lines(std::string_view text, const std::vector<Val>& values,
                                            StarredPositions* starred) {
    // Parsed on each call, so a bad layout throws here; values are taken in order by the data
    // descriptors, and one of the wrong kind throws too.
    const Flat f = layout(text);
    std::vector<std::string> lines;
    std::string cur;
    // pos is the 0-based column of the next field; scale is the P factor in force, which is not
    // reset when the walk starts over at the reversion point.
    int pos = 0;
    int scale = 0;
    std::size_t vi = 0;
    std::size_t i = 0;
    // Guards reversion: a pass over the nodes that took no value would repeat for ever while
    // values are left, so it throws instead.
    bool consumed_this_pass = false;
    // The field of a number just taken: noted when it shows asterisks.
    const auto number = [&](std::string s) {
        if (starred && is_stars(s)) starred->push_back(vi - 1);
        return s;
    };
    for (;;) {
        // At the end of the nodes with values left, the line is finished and the walk resumes at
        // the reversion point on a new line: "(1X,I3)" given 1 and 2 gives "   1" and "   2".
        if (i == f.nodes.size()) {
            if (vi >= values.size()) break;
            if (!consumed_this_pass) throw std::invalid_argument("layout without data descriptors given values");
            lines.push_back(cur);
            cur.clear();
            pos = 0;
            i = f.reversion;
            consumed_this_pass = false;
            continue;
        }
        const Node& n = f.nodes[i++];
        // Output stops at the first data descriptor with no value left, so literals before it are
        // written and later ones are not: "('A',I2,'B',I2)" given one value 1 writes "A 1B".
        if (is_data(n.k) && vi >= values.size()) break;
        switch (n.k) {
            case Node::K::Lit:
                put(cur, pos, n.text);
                pos += static_cast<int>(n.text.size());
                break;
            case Node::K::I: {
                std::string s = number(edit_I(values[vi++].as_int(), n.w, n.d));
                put(cur, pos, s);
                pos += static_cast<int>(s.size());
                consumed_this_pass = true;
                break;
            }
            case Node::K::F: {
                std::string s = number(edit_F(values[vi++].as_real(), n.w, n.d, scale));
                put(cur, pos, s);
                pos += static_cast<int>(s.size());
                consumed_this_pass = true;
                break;
            }
            case Node::K::E: {
                std::string s = number(edit_E(values[vi++].as_real(), n.w, n.d, n.e, scale, n.letter));
                put(cur, pos, s);
                pos += static_cast<int>(s.size());
                consumed_this_pass = true;
                break;
            }
            case Node::K::A: {
                const Val& v = values[vi++];
                if (v.kind() != Val::Kind::Text) throw std::invalid_argument("A edit descriptor given a number");
                std::string s = edit_A(v.text(), n.w);
                put(cur, pos, s);
                pos += static_cast<int>(s.size());
                consumed_this_pass = true;
                break;
            }
            case Node::K::L: {
                // L writes T for any non-zero integer and F for zero, right-justified in its
                // width.
                std::string s = number(fit(values[vi++].as_int() != 0 ? "T" : "F", n.w));
                put(cur, pos, s);
                pos += static_cast<int>(s.size());
                consumed_this_pass = true;
                break;
            }
            // X and TR only move the column; put() fills the skipped columns with blanks if a
            // later field lands beyond them, and nothing is written for them at the end of a line.
            case Node::K::X:
            case Node::K::TR:
                pos += n.w;
                break;
            case Node::K::T:
                // T columns count from 1, pos from 0.
                pos = n.w - 1;
                break;
            case Node::K::TL:
                pos = std::max(0, pos - n.w);
                break;
            case Node::K::Slash:
                lines.push_back(cur);
                cur.clear();
                pos = 0;
                break;
            // A colon ends the output as soon as the values are used up, before any literal that
            // follows it; the check after the switch leaves the loop.
            case Node::K::Colon:
                if (vi >= values.size()) i = f.nodes.size();
                break;
            case Node::K::Scale:
                scale = n.w;
                break;
        }
        if (n.k == Node::K::Colon && vi >= values.size()) break;
    }
    // The line in progress is always added, so the result holds at least one line, which may be
    // empty.
    lines.push_back(cur);
    return lines;
}

// The lines joined by newlines, with none after the last.
std::string format_fixed(std::string_view text, const std::vector<Val>& values) {
    auto lines = format_fixed_lines(text, values);
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) out += '\n';
        out += lines[k];
    }
    return out;
}

// Each line, the last included, ends with a newline.
void write_fixed(std::ostream& os, std::string_view text, const std::vector<Val>& values, StarredPositions* starred) {
    for (const auto& l : format_fixed_lines(text, values, starred)) os << l << '\n';
}

// The field of width w when the number fits; otherwise its digits in full with no padding, since
// fit leaves text alone at width 0: int_in_full(12345, 3) gives "12345".
std::string int_in_full(long long v, int w) {
    const std::string field = edit_I(v, w, -1);
    return field.find('*') == std::string::npos ? field : edit_I(v, 0, -1);
}

// ---- free-format output ----------------------------------------------------

std::string format_free_real(double x) {
    // Names for the values that digits cannot show.
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0.0) return "0.0";
    double a = std::fabs(x);
    char buf[64];
    // For 2.5, lead is 1 and decimals 9: "2.500000000" trims to "2.5"; 1234.5 gives lead 4,
    // decimals 6 and "1234.5". At least one digit stays after the point. Values outside this range
    // use "%.9E", ten significant digits, so 1.5e10 prints "1.500000000E+10".
    if (a >= 1.0e-3 && a < 1.0e10) {
        // Ten significant digits in plain positional form, trailing zeros trimmed.
        int lead = static_cast<int>(std::floor(std::log10(a))) + 1;
        int decimals = std::max(1, 10 - lead);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        std::string s(buf);
        while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
        return s;
    }
    std::snprintf(buf, sizeof buf, "%.9E", x);
    return buf;
}

std::string format_free(const std::vector<Val>& items) {
    // Each record begins with one blank, as status.h expects of its lines. Items are appended with
    // no separator, so text items carry their own spacing: {"N=", 3} gives " N=3".
    std::string out = " ";
    for (const auto& v : items) {
        switch (v.kind()) {
            case Val::Kind::Text:
                out += v.text();
                break;
            case Val::Kind::Int:
                out += std::to_string(v.as_int());
                break;
            case Val::Kind::Real:
                out += format_free_real(v.as_real());
                break;
        }
    }
    return out;
}

void write_free(std::ostream& os, const std::vector<Val>& items) { os << format_free(items) << '\n'; }

void write_empty_line(std::ostream& os) { os << '\n'; }

// ---- line input ------------------------------------------------------------

bool LineReader::next(std::string& line) {
    // line is cleared even when nothing is read, so a false return leaves no older text behind.
    // The sentry, built with noskipws, fails on a stream already in error and skips no whitespace,
    // so leading blanks stay in the line.
    line.clear();
    std::istream::sentry ok(in_, true);
    if (!ok) return false;
    std::streambuf* buf = in_.rdbuf();
    // Editors may begin a UTF-8 file with this mark; it is no part of the
    // first line, whose first answer or field it would spoil.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // Only the first line of a reader that began at the start of its input is checked for the
    // mark.
    bool mark = at_start_ && lines_ == 0;
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Every character before the end went into the line: an empty line
            // here means nothing was left to read.
            const bool nothing = line.empty();
            // A last line without a newline is still returned with only eofbit set; failbit joins
            // it only when nothing was read.
            in_.setstate(nothing ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            if (nothing) return false;
            break;
        }
        if (c == '\n') break;
        // A device or a file without line ends would otherwise fill memory.
        if (line.size() == kMaxLineLength) {
            // A line of exactly kMaxLineLength characters passes; one more character that is not a
            // newline fails the read, and too_long() lets callers tell this from the end of the
            // input.
            too_long_ = true;
            in_.setstate(std::ios::failbit);
            return false;
        }
        line.push_back(static_cast<char>(c));
        // Once three characters are in, they are dropped if they are the mark; the check runs only
        // once.
        if (mark && line.size() == kMark.size()) {
            if (line == kMark) line.clear();
            mark = false;
        }
    }
    // A CR before the newline is dropped, so files with CRLF line ends read like others.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // lines_ counts the lines returned, not those refused as too long.
    ++lines_;
    return true;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The first list-directed value of a line, or empty when there is none.
std::string_view first_token(std::string_view line, bool& none) {
    // none is true only for an empty or all-blank line; a line whose first character past the
    // blanks is ',' or '/' gives an empty token with none false, which the parsers refuse.
    std::size_t b = 0;
    while (b < line.size() && is_blank(line[b])) ++b;
    none = b == line.size();
    std::size_t e = b;
    while (e < line.size() && !is_blank(line[e]) && line[e] != ',' && line[e] != '/') ++e;
    return line.substr(b, e - b);
}

// Whether a number in the form [-]digits[.digits][E[sign]digits], with at
// least one non-zero digit, is below 1 in magnitude: out of the range of a
// double, that tells an underflow from an overflow.
bool below_one(std::string_view s) {
    std::size_t e = s.find('E');
    std::string_view mant = s.substr(0, e);
    long long scale = 0;  // decimal exponent of the first non-zero digit, plus 1
    bool seen_point = false;
    bool found = false;
    // "0.005E2": the zeros after the point bring scale to -2, the 5 ends the walk, and -2 + 2 is
    // 0, so 0.5 is below one; "12.5E-2" gives 2 - 2, also below one.
    for (char c : mant) {
        if (c == '.') {
            seen_point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') found = true;
            if (found && !seen_point) ++scale;
            if (!found && seen_point) --scale;
        }
        if (found && seen_point) break;
    }
    // No non-zero digit: the value is zero.
    if (!found) return true;
    long long exp = 0;
    bool negative = false;
    if (e != std::string_view::npos) {
        std::size_t k = e + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
        // Exponent digits stop accumulating past 10^12, far beyond a double's range, so a long
        // exponent cannot overflow exp.
        for (; k < s.size() && exp < 1000000000000LL; ++k) exp = exp * 10 + (s[k] - '0');
    }
    return scale + (negative ? -exp : exp) <= 0;
}

// The double of a number in the form below_one() takes, all of s; a number too
// small for a double reads as zero of its sign, one too large is refused.
// v is left alone when s is refused.
bool decimal_value(const std::string& s, double& v) {
    double x = 0.0;
    // from_chars takes no '+' sign, so callers drop it before building s; the whole of s must be
    // consumed.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    if (r.ptr != s.data() + s.size()) return false;
    // An out-of-range result below one is an underflow and becomes a zero of the number's sign:
    // "1E-400" reads 0.0 and "-1E-400" reads -0.0, while "1E400" is refused.
    if (r.ec == std::errc::result_out_of_range && below_one(s))
        x = s[0] == '-' ? -0.0 : 0.0;
    else if (r.ec != std::errc() || !std::isfinite(x))
        return false;
    v = x;
    return true;
}

// from_chars takes a '-' but no '+', so a '+' is skipped here and "+-5", which from_chars would
// then read as -5, is refused. The whole text must be one number, and one that overflows long long
// is refused.
bool parse_int_text(std::string_view t, long long& v) {
    if (t.empty()) return false;
    std::size_t b = (t[0] == '+') ? 1 : 0;
    if (b == t.size()) return false;
    if (t[b] == '-' && b == 1) return false;
    auto r = std::from_chars(t.data() + b, t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

// Only the first value of the line is read and the rest ignored: "12, 7" gives 12.
FreeValue parse_free_int(std::string_view line, long long& value) {
    bool none = false;
    std::string_view t = first_token(line, none);
    if (none) return FreeValue::NoValue;
    return parse_int_text(t, value) ? FreeValue::Ok : FreeValue::Error;
}

FreeValue parse_free_real(std::string_view line, double& value) {
    bool none = false;
    std::string_view t = first_token(line, none);
    if (none) return FreeValue::NoValue;
    // Fortran forms: [sign] digits [. digits] [(E|D|Q) [sign] digits]; at least one digit.
    std::string s;
    // The token is rewritten in the form decimal_value takes: a '+' dropped and a D or Q exponent
    // letter turned into E, so "-1.5D3" becomes "-1.5E3" and reads -1500. The mantissa needs a
    // digit, and an exponent letter needs digits that end the token.
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
        if (t[k] == '-') s += '-';
        ++k;
    }
    int mant_digits = 0;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') s += t[k++], ++mant_digits;
    if (k < t.size() && t[k] == '.') {
        s += t[k++];
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') s += t[k++], ++mant_digits;
    }
    if (mant_digits == 0) return FreeValue::Error;
    if (k < t.size()) {
        char c = t[k];
        if (c != 'E' && c != 'e' && c != 'D' && c != 'd' && c != 'Q' && c != 'q') return FreeValue::Error;
        s += 'E';
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) s += t[k++];
        int ed = 0;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') s += t[k++], ++ed;
        if (ed == 0 || k != t.size()) return FreeValue::Error;
    }
    return decimal_value(s, value) ? FreeValue::Ok : FreeValue::Error;
}

// Blank lines are skipped and the first line with a value decides; End comes when no further line
// can be read.
ReadStatus read_int_record(LineReader& in, long long& value) {
    std::string line;
    while (in.next(line)) {
        switch (parse_free_int(line, value)) {
            case FreeValue::Ok:
                return ReadStatus::Ok;
            case FreeValue::Error:
                return ReadStatus::Error;
            case FreeValue::NoValue:
                break;
        }
    }
    return ReadStatus::End;
}

// As read_int_record, for a real value.
ReadStatus read_real_record(LineReader& in, double& value) {
    std::string line;
    while (in.next(line)) {
        switch (parse_free_real(line, value)) {
            case FreeValue::Ok:
                return ReadStatus::Ok;
            case FreeValue::Error:
                return ReadStatus::Error;
            case FreeValue::NoValue:
                break;
        }
    }
    return ReadStatus::End;
}

// No line is skipped: only the first character of the next line counts, and an empty line gives a
// blank.
ReadStatus read_letter_record(LineReader& in, char& letter) {
    std::string line;
    if (!in.next(line)) return ReadStatus::End;
    letter = line.empty() ? ' ' : line[0];
    return ReadStatus::Ok;
}

// The whole line, blanks included.
ReadStatus read_text_record(LineReader& in, std::string& text) {
    if (!in.next(text)) return ReadStatus::End;
    return ReadStatus::Ok;
}

// ---- data-file record format -----------------------------------------------

RecordFormat::~RecordFormat() = default;

namespace {

// The column (from 0) after an I field or a positioning descriptor, as a record
// is read.
long long advance(const Node& n, long long pos) {
    switch (n.k) {
        case Node::K::I:
        case Node::K::X:
        case Node::K::TR:
            return pos + n.w;
        case Node::K::T:
            return n.w - 1;
        case Node::K::TL:
            return std::max(0LL, pos - n.w);
        case Node::K::Slash:
            return 0;
        default:
            return pos;
    }
}

}  // namespace

// Unlike layout(), a failure returns null with the reason in *why, which may be null, instead of
// throwing.
std::unique_ptr<RecordFormat> RecordFormat::parse(std::string_view text, std::string* why) {
    Flat f;
    std::string msg;
    if (!LayoutParser(text).parse(f, &msg)) {
        if (why) *why = msg;
        return nullptr;
    }
    // Each node must read an integer or move the column; a width of 0, as in I0, would read
    // nothing and is refused.
    for (const auto& n : f.nodes) {
        bool ok = n.k == Node::K::I || n.k == Node::K::X || n.k == Node::K::T || n.k == Node::K::TL ||
                  n.k == Node::K::TR || n.k == Node::K::Slash || n.k == Node::K::Colon;
        if (!ok) {
            if (why) *why = "only I, X, T, TL, TR and / can read a data record";
            return nullptr;
        }
        if (n.k == Node::K::I && n.w < 1) {
            if (why) *why = "an I field needs a width of at least 1";
            return nullptr;
        }
    }
    // A pass that starts again at the reversion point starts at column 1, which
    // can only lower every later position, so one walk finds the farthest.
    long long pos = 0;
    // "(2000(1000000X))" expands to only 2000 nodes, yet they reach column 2*10^9, past
    // kMaxColumn, so it is refused.
    for (const auto& n : f.nodes) {
        pos = advance(n, pos);
        if (pos > kMaxColumn) {
            if (why) *why = "a column position beyond the longest record";
            return nullptr;
        }
    }
    // The parsed nodes are kept, so read() never parses the layout again.
    std::unique_ptr<RecordFormat> r(new RecordFormat());
    r->nodes_ = std::move(f.nodes);
    r->reversion_ = f.reversion;
    return r;
}

namespace {

// The w columns from pos that are on the line: columns past its end are
// blanks, so they are never looked at, however wide the field.
std::string_view columns(std::string_view line, long long pos, int w) {
    // Beyond the line nothing is returned; substr shortens a field that runs past its end, so a
    // field of width 5 from column 8 of a 10-character line sees 2 characters.
    if (pos >= static_cast<long long>(line.size())) return {};
    return line.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(w));
}

// An integer field under blank-null rules: blanks are ignored, an all-blank
// field is 0.
bool read_int_field(std::string_view field, std::int64_t& v) {
    // Blanks anywhere in the field are dropped, so " 1 2 " reads 12; a sign may lead what remains.
    std::string digits;
    for (char c : field)
        if (!is_blank(c)) digits += c;
    if (digits.empty()) {
        v = 0;
        return true;
    }
    long long x = 0;
    if (!parse_int_text(digits, x)) return false;
    v = x;
    return true;
}

// One record of `count` fields through a layout's nodes, with a new line at
// each '/' and at each reversion; `field(n, text, w, k, scale)` reads field k
// of width w from text, its columns that are on the line (false: the record
// cannot be read).
template <class Field>
ReadStatus walk_record(const std::vector<Node>& nodes, std::size_t reversion, LineReader& in, std::size_t count,
                       Field field, std::vector<FieldPlace>* places = nullptr) {
    std::string line;
    // places is rebuilt per record: one entry per field with its line and 1-based column, pushed
    // before the field is read, so after an Error the last entry names the field that failed; a
    // line blamed as a whole has column 0.
    if (places) places->clear();
    auto blame_line = [places](int line_number) {
        if (places) places->push_back({line_number, 0});
        return ReadStatus::Error;
    };
    // A line too long to hold is an unreadable record, not the end of the data.
    auto next_line = [&in, &line, &blame_line] {
        if (in.next(line)) return ReadStatus::Ok;
        // in.next() fails before a too-long line is counted, hence the +1 to name it.
        return in.too_long() ? blame_line(in.lines_read() + 1) : ReadStatus::End;
    };
    // The first line is read even when count is 0; End here means no record was left.
    if (ReadStatus s = next_line(); s != ReadStatus::Ok) return s;
    long long pos = 0;
    int scale = 0;
    std::size_t vi = 0;
    std::size_t i = 0;
    bool consumed_this_pass = false;
    for (;;) {
        if (i == nodes.size()) {
            // With every field read the record is complete, and the rest of the line is ignored.
            if (vi >= count) return ReadStatus::Ok;
            // A pass with no data descriptor would read lines for ever, so the record is an error
            // on its current line.
            if (!consumed_this_pass) return blame_line(in.lines_read());
            // Each reversion takes a new line and starts again at column 0.
            if (ReadStatus s = next_line(); s != ReadStatus::Ok) return s;
            pos = 0;
            i = reversion;
            consumed_this_pass = false;
            continue;
        }
        const Node& n = nodes[i++];
        if (is_data(n.k)) {
            if (vi >= count) return ReadStatus::Ok;
            // An A field without a width takes the rest of the line.
            const int w = n.w >= 0 ? n.w : static_cast<int>(std::max(0LL, static_cast<long long>(line.size()) - pos));
            // An A field without a width takes what is left of the line: from column 3 of a
            // 10-character line, 7 columns.
            if (places) places->push_back({in.lines_read(), pos + 1});
            // The callback decides whether a bad field ends the record: read() stops at a bad
            // integer, read_fixed() marks the field and reads on.
            if (!field(n, columns(line, pos, w), w, vi++, scale)) return ReadStatus::Error;
            pos += w;
            consumed_this_pass = true;
            continue;
        }
        // Literal text in a read layout only skips its own width of columns.
        if (n.k == Node::K::Lit) pos += static_cast<long long>(n.text.size());
        if (n.k == Node::K::Scale) scale = n.w;
        // A colon ends the record once count fields are read, before a '/' after it can read
        // another line.
        if (n.k == Node::K::Colon && vi >= count) return ReadStatus::Ok;
        if (n.k == Node::K::Slash)
            if (ReadStatus s = next_line(); s != ReadStatus::Ok) return s;
        // For a Slash, advance() returns the new line's column 0.
        pos = advance(n, pos);
    }
}

}  // namespace

ReadStatus RecordFormat::read(LineReader& in, int count, std::vector<std::int64_t>& values,
                              std::vector<FieldPlace>* places) const {
    // Every value starts at 0 and keeps it when an End or Error comes before its field; a negative
    // count reads no field.
    values.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    // parse() lets no data descriptor but I into a data format.
    return walk_record(
        nodes_, reversion_, in, values.size(),
        [&values](const Node& n, std::string_view text, int, std::size_t k, int) {
            // False for a bad field makes the whole record an Error.
            return n.k == Node::K::I && read_int_field(text, values[k]);
        },
        places);
}

// ---- fixed-format input ----------------------------------------------------

namespace {

// A real field under blank-null rules: [sign] digits [. digits] [exponent],
// the exponent a letter E, D or Q with an optional sign, or a sign alone.
bool read_real_field(std::string_view field, int d, int scale, double& v) {
    // Blanks anywhere are dropped, as for integer fields, and an all-blank field reads 0.0.
    std::string t;
    for (char c : field)
        if (!is_blank(c)) t += c;
    if (t.empty()) {
        v = 0.0;
        return true;
    }
    std::string s;
    std::size_t k = 0;
    // A '+' is dropped, because decimal_value cannot take it.
    if (t[k] == '+' || t[k] == '-') s += t[k++] == '-' ? "-" : "";
    int digits = 0;
    bool point = false;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') s += t[k++], ++digits;
    if (k < t.size() && t[k] == '.') {
        point = true;
        s += t[k++];
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') s += t[k++], ++digits;
    }
    if (digits == 0) return false;
    long long exp = 0;
    bool has_exp = false;
    // An exponent comes as a letter with an optional sign or as a bare sign, so "1.5-3" reads
    // 1.5E-3. Its digits stop accumulating at 10^9, so a long exponent cannot overflow exp.
    if (k < t.size()) {
        const char c = t[k];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q')
            ++k;
        else if (c != '+' && c != '-')
            return false;
        bool negative = false;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
        int exp_digits = 0;
        for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k, ++exp_digits)
            if (exp < 1000000000LL) exp = exp * 10 + (t[k] - '0');
        if (exp_digits == 0 || k != t.size()) return false;
        has_exp = true;
        if (negative) exp = -exp;
    }
    // Without a point the last d digits are decimals: "12345" under F7.2 reads 123.45. Without a
    // written exponent the scale factor divides by 10 to its power, so "1.5" under 2P reads 0.015;
    // a written exponent overrides the scale.
    if (!point) exp -= d;
    if (!has_exp) exp -= scale;
    // The exponent is always appended, so s has the form decimal_value takes.
    s += 'E' + std::to_string(exp);
    return decimal_value(s, v);
}

// Leading blanks and one optional point are skipped, then the first letter decides: ".TRUE." is 1,
// "F" is 0, and what follows is ignored. An empty or all-blank field is not ok, unlike a blank
// number.
bool read_logical_field(std::string_view field, long long& v) {
    std::size_t k = 0;
    while (k < field.size() && is_blank(field[k])) ++k;
    if (k < field.size() && field[k] == '.') ++k;
    if (k == field.size()) return false;
    const char c = field[k];
    if (c != 'T' && c != 't' && c != 'F' && c != 'f') return false;
    v = (c == 'T' || c == 't') ? 1 : 0;
    return true;
}

}  // namespace

// The layout is parsed at each call and throws when bad. Each field keeps its own ok and the
// callback always returns true, so a bad field does not stop the record; Error comes only from a
// line too long or a pass that reads no field.
ReadStatus read_fixed(LineReader& in, std::string_view text, int count, std::vector<FixedField>& fields) {
    const Flat f = layout(text);
    // A field not reached before an End or Error keeps FixedField's defaults.
    fields.assign(static_cast<std::size_t>(std::max(count, 0)), FixedField{});
    return walk_record(f.nodes, f.reversion, in, fields.size(),
                       [&fields](const Node& n, std::string_view field, int w, std::size_t k, int scale) {
                           FixedField& out = fields[k];
                           std::int64_t v = 0;
                           switch (n.k) {
                               case Node::K::I:
                                   out.ok = read_int_field(field, v);
                                   out.integer = v;
                                   break;
                               case Node::K::F:
                               case Node::K::E:
                                   out.ok = read_real_field(field, n.d, scale, out.real);
                                   break;
                               case Node::K::A:
                                   // An A field is padded on the right to its full width, the
                                   // blanks standing for columns past the line's end.
                                   out.text = std::string(field) +
                                              std::string(static_cast<std::size_t>(w) - field.size(), ' ');
                                   out.ok = true;
                                   break;
                               // The one data descriptor left is L, whose value goes into integer.
                               default:
                                   out.ok = read_logical_field(field, out.integer);
                                   break;
                           }
                           return true;
                       });
}

}  // namespace vorm
