// The values that a file of the run shows as asterisks, because they are too
// wide for their fixed field or are not finite: a reader of the file sees only
// the asterisks, so the run says which values they stand for, in the report
// and in its status warnings below " end".
//
// The writer of the file notes each such value as it writes it (the positions
// come from the fixed-format module, common/textio.h), and the lines tell them
// one kind of value of one owner a line, the first value with the count of
// the others, so that a run with thousands of such values still gives a few
// lines, for example
//   THE ITEM PARAMETER FILE FT16F001 SHOWS THE STANDARD ERROR OF DELTA (DSTD)
//   OF ITEM #8 AS ASTERISKS: IT IS 1.23E+05, TOO WIDE FOR ITS FIELD.
//   THE PERSON PARAMETER FILE FT17F001 SHOWS THE STANDARD ERROR OF THETA (TSTD)
//   AS ASTERISKS FOR 12 RESPONDENTS: THE FIRST, OF SUBJECT #17, IS NOT A NUMBER.
// (each one free-format record).
#pragma once

#include <string>
#include <vector>

#include "common/textio.h"

namespace vorm {

class StarredValues {
public:
    // `file` as the lines name it, e.g. "THE ITEM PARAMETER FILE FT16F001".
    explicit StarredValues(std::string file) : file_(std::move(file)) {}

    // One value shown as asterisks: `what` it is ("THE STANDARD ERROR OF
    // DELTA (DSTD)"), its `owner` ("ITEM #8", empty when the kind is told
    // over all owners, as respondents' values are), and `member`, the one of
    // several of the owner's values of that kind it is ("THRESHOLD #2",
    // "SUBJECT #17"; empty when there is one), whose plural is `members`.
    void note(const std::string& what, const std::string& owner, const std::string& member, const char* members,
              const Val& value);

    // One line per kind of value and owner, in the order first noted.
    std::vector<std::string> lines() const;

private:
    struct Kind {
        std::string what, owner, members;
        std::string member;  // of the first value
        Val first;
        int count;
    };
    std::string file_;
    std::vector<Kind> kinds_;
};

}  // namespace vorm
