/*
 * Collects starred values by kind, a kind being a pair of what and owner, and turns each kind into
 * one report line. note keeps only the first value and member of a kind and counts the later ones.
 * lines writes either the single value's member and owner, or the count with the first member,
 * followed by the value the asterisks hide.
 */
#include "report/Starred.h"

#include <algorithm>
#include <cmath>

namespace vorm {

namespace {

// What the asterisks hide, after "IS": three significant digits are enough
// to tell a large value from an undefined one.
std::string hidden(const Val& v) {
    if (v.kind() == Val::Kind::Int) return std::to_string(v.as_int()) + ", TOO WIDE FOR ITS FIELD";
    const double x = v.as_real();
    if (std::isnan(x)) return "NOT A NUMBER";
    if (std::isinf(x)) return x > 0.0 ? "PLUS INFINITY" : "MINUS INFINITY";
    // 1PE12.2 gives three significant digits in exponent form, so 12345.6 becomes 1.23E+04. The
    // leading blanks of the field are trimmed.
    const std::string e = format_fixed("(1PE12.2)", {x});
    return e.substr(e.find_first_not_of(' ')) + ", TOO WIDE FOR ITS FIELD";
}

}  // namespace

void StarredValues::note(const std::string& what, const std::string& owner, const std::string& member,
                         const char* members, const Val& value) {
    const auto same = [&](const Kind& k) { return k.what == what && k.owner == owner; };
    if (const auto k = std::find_if(kinds_.begin(), kinds_.end(), same); k != kinds_.end()) {
        ++k->count;
        return;
    }
    kinds_.push_back({what, owner, members, member, value, 1});
}

std::vector<std::string> StarredValues::lines() const {
    std::vector<std::string> lines;
    for (const Kind& k : kinds_) {
        std::string line = " " + file_ + " SHOWS " + k.what;
        if (k.count == 1) {
            for (const std::string* of : {&k.member, &k.owner})
                if (!of->empty()) line += " OF " + *of;
            line += " AS ASTERISKS: IT IS " + hidden(k.first) + ".";
        } else {
            if (!k.owner.empty()) line += " OF " + k.owner;
            line += " AS ASTERISKS FOR " + std::to_string(k.count) + " " + k.members + ": THE FIRST, OF " + k.member +
                    ", IS " + hidden(k.first) + ".";
        }
        lines.push_back(format_free({line}));
    }
    return lines;
}

}  // namespace vorm
