/*
 * Checks the name matching and folder listing of the platform layer. wildcardMatch takes a pattern
 * and a whole name. listFiles takes a folder and a pattern and returns the matching names. The
 * cases show three rules: matching heeds case, a `*.*` pattern also takes a name with no dot, and
 * a listing leaves out hidden files and folders and sorts the rest.
 */
#include "platform/FileListing.h"

#include <gtest/gtest.h>

#include <QDir>

#include "gui_test_support.h"

namespace vormgui {
namespace {

using test::TempFolder;
using test::writeFile;

// Each row says whether the pattern takes the name. "FT*.*" takes "FT06F001" although it has no
// dot. "PLOT4.DAT" refuses "PLOT4.DAT.bak", so a match has to cover the name to its end.
TEST(WildcardMatch, MatchesInTheNamesOwnCaseAndLetsDotStarMatchNoExtension) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"FT*.*", "FT06F001", true},
        {"FT*.*", "FT99", true},
        {"FT*.*", "FT.x", true},
        {"FT*.*", "xFT06", false},
        {"FT*.*", "F", false},
        {"PLOT*.*", "PLOT4.SCR", true},
        {"PLOT*.*", "plot7.dat", false},
        {"PLOT*.*", "MYPLOT.DAT", false},
        {"PLOT5*.DAT", "plot5abc.dat", false},
        {"PLOT5*.DAT", "PLOT5.DAT", true},
        {"PLOT5*.DAT", "PLOT5.SCR", false},
        {"PLOT5*.DAT", "PLOT15.DAT", false},
        {"PLOT4.DAT", "plot4.dat", false},
        {"PLOT4.DAT", "PLOT41.DAT", false},
        {"PLOT4.DAT", "PLOT4.DAT.bak", false},
        {"*", "anything.at.all", true},
        {"*", "", true},
        {"a?c", "aBc", true},
        {"a?c", "ABC", false},
        {"a?c", "ac", false},
        {"*.*", "noext", true},
        {"PLOT1*.DAT", "PLOT1", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "ab_a", false},
        {"status", "STATUS", false},
    };
    // The pattern and the name go into the failure text, so a failing row can be told apart from
    // the others.
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(QString::fromLatin1(c.pattern), QString::fromLatin1(c.name)), c.match)
            << c.pattern << " ~ " << c.name;
}

TEST(ListFiles, TakesPlainVisibleFilesOfTheNameAsWrittenSortedWithoutRegardToCaseOrNumbers) {
    TempFolder work;
    for (const char* name : {"plot2.dat", "PLOT10.DAT", "Plot1A.DAT", "PLOT3.SCR", ".plot5.dat", "data.txt"})
        writeFile(work.file(QString::fromLatin1(name)));
    // A folder named PLOT9.DAT and the dot file .plot5.dat both fit the patterns below, so their
    // absence shows that only plain visible files are taken.
    QDir(work.path()).mkdir(QStringLiteral("PLOT9.DAT"));

    // The order ignores case and compares digits as characters, not as numbers: "plot10" comes
    // before "plot1a" because '0' sorts before 'a', and PLOT10.DAT comes before plot2.dat.
    EXPECT_EQ(listFiles(work.path(), QStringLiteral("*")),
              (QStringList{"data.txt", "PLOT10.DAT", "Plot1A.DAT", "plot2.dat", "PLOT3.SCR"}));
    // Plot1A.DAT and plot2.dat differ from the pattern only in case, so PLOT10.DAT is the only
    // match.
    EXPECT_EQ(listFiles(work.path(), QStringLiteral("PLOT*.DAT")), QStringList{"PLOT10.DAT"});
    EXPECT_EQ(listFiles(work.path(), QStringLiteral("plot*.*")), QStringList{"plot2.dat"});
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(listFiles(work.file(QStringLiteral("missing/")), QStringLiteral("*")).isEmpty());
}

}  // namespace
}  // namespace vormgui
