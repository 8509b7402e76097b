#include "shell/TempOutputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "gui_test_support.h"

namespace vormgui {
namespace {

using test::TempFolder;
using test::treeOf;

// What a run writes, by the engine's names: every unit file, the status
// file and plot files of each kind.
const QStringList kFiles{"FT06F001",  "FT15F001",     "FT08F001",    "FT14F001",    "FT16F001",
                         "FT17F001",  "FT19F001",     "status",      "PLOT1.DAT",   "PLOT1.SCR",
                         "PLOT4.SCR", "PLOT2123.DAT", "PLOTEAP.DAT", "PLOTLAT.SCR", "PLOTLOC.DAT"};
// Outputs that are no plain file: a named pipe, links to a file and to a
// folder outside the work folder, and a link whose target is gone.
const QStringList kOthers{"FT13F001", "PLOT9.DAT", "FT18F001", "PLOT7.SCR"};
const QStringList kOutputs = kFiles + kOthers;
// The user's files, which stay as they are: names like the engine's in
// another letter case, with more or less around them, or of a plot kind the
// engine does not write; the job saved there; the engine's lock.
const QStringList kKept{"CMDFLE",       "data.txt",       "xft06",           "ft99",         "Plot.txt",
                        "plotdata.csv", "plot1.dat",      "PLOT101.DAT.bak", "FT06F001.old", "PLOTJOB.CMD",
                        "ft06f001",     "STATUS",         "status.txt",      "PLOT.DAT",     "PLOT1A.SCR",
                        "PLOTEAP.dat",  "PLOT12.DAT.SCR", ".FT16F001",       "VORMCALC.lock"};

void fillWorkFolder(const TempFolder& work, const TempFolder& outside) {
    for (const QString& name : kFiles) test::writeFile(work.file(name), "x");
    for (const QString& name : kKept) test::writeFile(work.file(name), "the user's " + name.toUtf8());
    // A folder stays, whatever its name.
    QDir(work.path()).mkdir(QStringLiteral("PLOT2.DAT"));
    ASSERT_EQ(mkfifo(QFile::encodeName(work.file("FT13F001")).constData(), 0600), 0);
    test::writeFile(outside.file("target.dat"), "x");
    QDir(outside.path()).mkpath(QStringLiteral("folder/inside"));
    ASSERT_TRUE(QFile::link(outside.file("target.dat"), work.file("PLOT9.DAT")));
    ASSERT_TRUE(QFile::link(outside.file("folder"), work.file("FT18F001")));
    ASSERT_TRUE(QFile::link(outside.file("gone"), work.file("PLOT7.SCR")));
}

// Also for what treeOf does not see: a pipe, a link to nothing.
bool present(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

TEST(ClearTempOutputs, RemovesTheRunsFilesPipesAndLinksByTheEnginesNamesAndNothingElse) {
    TempFolder work, outside;
    fillWorkFolder(work, outside);
    EXPECT_TRUE(clearTempOutputs(work.path()).isEmpty());
    QStringList expected = kKept;
    expected << "PLOT2.DAT/";
    expected.sort();
    EXPECT_EQ(treeOf(work.path()), expected);
    for (const QString& name : kKept)
        EXPECT_EQ(test::readFile(work.file(name)).toStdString(), "the user's " + name.toStdString());
    for (const QString& name : kOthers) EXPECT_FALSE(present(work.file(name))) << name.toStdString();
    EXPECT_EQ(treeOf(outside.path()), (QStringList{"folder/", "folder/inside/", "target.dat"}))
        << "a link goes, never its target";
}

TEST(ClearTempOutputs, EndsOnAFolderWhereDeletionFailsAndNamesWhatStayed) {
    TempFolder work, outside;
    fillWorkFolder(work, outside);
    QStringList tried;
    const QStringList kept = clearTempOutputs(work.path(), [&](const QString& path) {
        tried << QDir(work.path()).relativeFilePath(path);
        return false;
    });
    QStringList expected = kOutputs;
    expected.sort(Qt::CaseInsensitive);
    QStringList triedSorted = tried;
    triedSorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(triedSorted, expected) << "each output is tried exactly once";
    QStringList keptSorted = kept;
    keptSorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(keptSorted, expected);
    for (const QString& name : kOutputs + kKept) EXPECT_TRUE(present(work.file(name))) << name.toStdString();
}

TEST(ClearTempOutputs, AMissingWorkFolderIsNoError) {
    TempFolder root;
    EXPECT_TRUE(clearTempOutputs(root.file(QStringLiteral("TEMPFILE/"))).isEmpty());
}

}  // namespace
}  // namespace vormgui
