/*
 * Exercises the plot viewer windows opened by name through PlotWindows. Tests write pairs of .DAT
 * data and .SCR script files into a temporary work folder under the names the viewers look for.
 * Each test then opens a window and clicks it from the recorder's onModal hook while it is shown.
 * The recorder logs every modal window, message, print and save, and the tests compare that log.
 * The cases cover missing files, walking between plots in name order, printing and saving the
 * picture on show, passing over plots that cannot be drawn, and refusing files that are not
 * regular or are too large.
 */
#include "results/PlotViewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <array>
#include <cerrno>
#include <vector>

#include "gui_test_support.h"
#include "platform/FileListing.h"
#include "platform/OutputFile.h"
#include "results/PlotWindows.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordingServices.h"

namespace vormgui {
namespace {

using test::writeFile;

// A plotting script with CRLF line ends: a title, axis labels and ranges, then a plot of columns 1
// and 2 of its data file. Tests replace its title so that each picture differs from the others.
const QByteArray kScript =
    "set title \"T\"\r\nset xlabel \"Theta\"\r\nset ylabel \"Y\"\r\nset xrange [-4:4]\r\nset yrange [0:1]\r\n"
    "set term postscript\r\nset output \"x.ps\"\r\nset data style lp\r\nplot \"x.dat\" using 1:2 notitle with "
    "lines\r\n";

class PlotViewerTest : public ::testing::Test {
protected:
    // The work folder, root/app/TEMPFILE, is created up front because every plot pair is written
    // into it.
    PlotViewerTest() : paths(root.file("app"), root.file("app/TEMPFILE"), root.file("home")) {
        QDir(root.path()).mkpath(QStringLiteral("app/TEMPFILE"));
    }
    // Writes base.DAT, two rows of four numbers, and base.SCR with the given script. The names are
    // used exactly as given, so case matters.
    void pair(const QString& base, const QByteArray& script = kScript) {
        writeFile(paths.workFile(base + ".DAT"), "-4 .2 .3 .5\r\n4 .6 .3 .1\r\n");
        writeFile(paths.workFile(base + ".SCR"), script);
    }
    // The name of the plot on show. QList::value gives an empty string when listIndex is out of
    // range.
    QString current(const PlotViewer& w) const { return w.FileListPlot.names.value(w.FileListPlot.listIndex); }

    test::TempFolder root;
    AppPaths paths;
    RecordingServices rec;
    PlotWindows plots{rec, paths, "VORM2004", nullptr};
};

TEST_F(PlotViewerTest, OpeningAWindowShowsItOrSaysTheFilesAreMissing) {
    const struct {
        const char* window;
        const char* file;  // a data file of the kind
        const char* missing;
        MsgIcon icon;
    } entries[] = {
        {"FormPlotFit", "PLOT105", "PLOT1*", MsgIcon::Critical},
        {"FormPlotProb", "PLOT205", "PLOT2*", MsgIcon::Critical},
        {"FormPlotExp", "PLOT305", "PLOT3*", MsgIcon::Critical},
        {"FormPlotTestChar", "PLOT4", "PLOT4", MsgIcon::Critical},
        {"FormPlotInfo", "PLOT5100", "PLOT5*", MsgIcon::Critical},
        {"FormPlotTestInfo", "PLOT6", "PLOT6", MsgIcon::None},
        {"FormPlotExpectedObservedResponse", "PLOT7", "PLOT7.DAT", MsgIcon::Critical},
        {"FormPlotEAPEstimate", "PLOTEAP", "PLOTEAP.DAT", MsgIcon::Critical},
        {"FormPlotLocationEstimates", "PLOTLOC", "PLOTLOC.DAT", MsgIcon::Critical},
        {"FormPlotLatentTrait", "PLOTLAT", "PLOTLAT.DAT", MsgIcon::Critical},
    };
    for (const auto& e : entries) {
        rec.log.clear();
        rec.messages.clear();
        plots.open(QLatin1String(e.window));
        ASSERT_EQ(rec.messages.size(), 1u) << e.window;
        // With nothing written yet, each window names what it wanted: the work folder joined with
        // that pattern.
        EXPECT_EQ(rec.messages[0].text, "Plot data file " + paths.workDir() + e.missing + " are not available.");
        EXPECT_EQ(rec.messages[0].title, QString());
        EXPECT_EQ(rec.messages[0].icon, e.icon) << e.window;

        // Once its pair exists, the same window opens modally on that file.
        pair(QLatin1String(e.file));
        rec.log.clear();
        plots.open(QLatin1String(e.window));
        EXPECT_EQ(rec.log, QStringList{QStringLiteral("modal ") + e.window});
        EXPECT_EQ(current(plots.window(QLatin1String(e.window))), QLatin1String(e.file) + ".DAT");
    }
}

TEST_F(PlotViewerTest, NextAndPreviousWalkTheItemsInNameOrderAndPrintAndSaveTakeThePictureOnShow) {
    // Name order compares characters: "PLOT110." comes before "PLOT1100" because '.' sorts before
    // '0'. So the PLOT1 plots run PLOT110, PLOT1100, PLOT111.
    for (const char* base : {"PLOT111", "PLOT110", "PLOT1100", "PLOT2100"}) pair(QLatin1String(base));
    // PLOT2100 is of another kind, and the user's pairs, named as the
    // engine's in lower case or not quite as the engine's, are none of its plots.
    writeFile(paths.workFile("plot1101.dat"), "-4 .5\r\n4 .5\r\n");
    writeFile(paths.workFile("plot1101.scr"), kScript);
    pair(QStringLiteral("PLOT11A"));
    PlotViewer& w = plots.window(QStringLiteral("FormPlotFit"));
    QStringList walk;
    // The second save goes into a folder that is not there.
    rec.fileAnswers = {root.file("item"), root.file("no/item")};
    // Stands in for the user while the window is modal. Three Next clicks reach PLOT111 and the
    // third one hits the end. Three Previous clicks return to PLOT110 and the third one hits the
    // start.
    rec.onModal = [&](QDialog&) {
        for (int k = 0; k < 3; ++k) w.CommandNext->click(), walk << current(w);
        for (int k = 0; k < 3; ++k) w.CommandPrevious->click(), walk << current(w);
        w.CommandPrint->click();
        w.CommandSaveAs->click();
        w.CommandSaveAs->click();
        return 0;
    };
    w.open(paths.workDir());
    EXPECT_EQ(walk, (QStringList{"PLOT1100.DAT", "PLOT111.DAT", "PLOT111.DAT", "PLOT1100.DAT", "PLOT110.DAT",
                                 "PLOT110.DAT"}));
    const QString last = QStringLiteral("You are at the last item in the list. There are no further items.");
    const QString first = QStringLiteral("You are at the first item in the list. There are no previous items.");
    // The save into a missing folder takes the ENOENT error text as its title, and names the file
    // with .BMP appended to the chosen name.
    EXPECT_EQ(rec.log, (QStringList{"modal FormPlotFit", "message : " + last, "message : " + first, "printer",
                                    "print picture", "message Printer: Print Job Done", "save-file", "save-file",
                                    "message " + qt_error_string(ENOENT) + ": The picture was not saved: " +
                                        root.file("no/item.BMP") + " could not be written."}));
    EXPECT_EQ(rec.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(rec.messages.back().icon, MsgIcon::Critical);
    // The saved file, read back, equals the picture box's image, so Save As writes the picture on
    // show.
    EXPECT_EQ(QImage(root.file("item.BMP")).convertToFormat(QImage::Format_RGB32), w.PicturePlot->image());
}

TEST_F(PlotViewerTest, APlotThatCannotBeDrawnIsPassedOverAndTheWindowStaysOnThePlotItShowed) {
    const QString last = "message : You are at the last item in the list. There are no further items.";
    const QString first = "message : You are at the first item in the list. There are no previous items.";
    // Trace for item 3 broken: Next from 2 fails and stays on 2, and the next Next goes to 4.
    // Later, Previous from 4 goes straight to 2, with no second failure message, so an item that
    // failed is passed over from then on.
    const struct {
        int broken;  // of the five items 1 to 5
        // The item on show after opening, then after each of five Next and
        // five Previous.
        std::array<int, 11> walk;
        int failedStep;     // the click whose item fails: 0 at opening
        QStringList steps;  // messages after the opening's
    } rows[] = {
        {1, {2, 3, 4, 5, 5, 5, 4, 3, 2, 2, 2}, 0, {last, last, first, first}},
        {3, {1, 2, 2, 4, 5, 5, 4, 2, 1, 1, 1}, 2, {"fails", last, first, first}},
        {5, {1, 2, 3, 4, 4, 4, 3, 2, 1, 1, 1}, 4, {"fails", last, first, first}},
    };
    // The window for kind 2 reports a failure to read the files; the other three report a failure
    // to open them.
    const struct {
        const char* window;
        char kind;
        QString fails;
    } windows[] = {
        {"FormPlotFit", '1',
         "message Error as plotting!: Error when opening the file for plot. Please check file name."},
        {"FormPlotProb", '2',
         "message Error as plotting!: Error as reading the plot data/script file(s). Please check file name and "
         "validity of plot files."},
        {"FormPlotExp", '3',
         "message Error as plotting!: Error when opening the file for plot. Please check file name."},
        {"FormPlotInfo", '5',
         "message Error as plotting!: Error when opening the file for plot. Please check file name."},
    };
    for (const auto& w : windows) {
        for (const auto& row : rows) {
            const std::string trace = std::string(w.window) + ", item " + std::to_string(row.broken) + " broken";
            // Removes every PLOT file left by the previous round, so each round starts with only
            // its five pairs.
            for (const QString& name : listFiles(paths.workDir(), QStringLiteral("PLOT*")))
                QFile::remove(paths.workFile(name));
            // For kind '1' the base is "PLOT10", so the items are PLOT101 to PLOT105.
            const QString base = QStringLiteral("PLOT%1").arg(w.kind) + "0";
            for (int item = 1; item <= 5; ++item) {
                // Each item its own title, so that each picture is its own.
                pair(base + QString::number(item),
                     QByteArray(kScript).replace("\"T\"", "\"T" + QByteArray::number(item) + "\""));
                // As the engine writes a value too wide for its field.
                if (item == row.broken)
                    writeFile(paths.workFile(base + QString::number(item) + ".DAT"),
                              "-4 .2 ******** .5\r\n4 .6 .3 .1\r\n");
            }
            PlotViewer& viewer = plots.window(QLatin1String(w.window));
            // The item number from the name on show: PLOT103.DAT, less "PLOT10" and ".DAT", gives
            // 3.
            auto item = [&] { return current(viewer).mid(base.size()).chopped(4).toInt(); };
            std::vector<int> walk;
            rec.log.clear();
            // Records the item at opening and after each of five Next and five Previous clicks. On
            // the click whose item fails, it also checks that the picture has not changed.
            rec.onModal = [&](QDialog& d) {
                d.show();
                walk.push_back(item());
                for (int click = 1; click <= 10; ++click) {
                    const QImage before = viewer.PicturePlot->image();
                    (click <= 5 ? viewer.CommandNext : viewer.CommandPrevious)->click();
                    walk.push_back(item());
                    if (click == row.failedStep) {
                        EXPECT_EQ(viewer.PicturePlot->image(), before) << trace << ": the plot on show stays";
                    }
                }
                // A plot that fails never closes the window.
                EXPECT_TRUE(d.isVisible()) << trace;
                return 0;
            };
            plots.open(QLatin1String(w.window));
            EXPECT_EQ(walk, std::vector<int>(row.walk.begin(), row.walk.end())) << trace;
            QStringList log = row.steps;
            log.replaceInStrings(QStringLiteral("fails"), w.fails);
            log.prepend("modal " + QLatin1String(w.window));
            // When item 1 fails at opening, two messages come before the modal entry: the failure,
            // then one naming the broken file and the file shown in its place.
            if (row.failedStep == 0)
                log = QStringList{w.fails,
                                  QStringLiteral("message : %1%2.DAT could not be drawn; the window shows %1%3.DAT.")
                                      .arg(base)
                                      .arg(row.broken)
                                      .arg(row.broken + 1)} +
                      log;
            EXPECT_EQ(rec.log, log) << trace;
        }
    }

    // A window that can draw none of its plots tells the first failure and
    // names the rest, and stays shut; a missing script is such a failure.
    rec.log.clear();
    rec.onModal = {};
    // PLOT301's script has only a title, PLOT302 has only a lower-case script, and PLOT303's data
    // holds asterisks. None of the three can be drawn.
    pair(QStringLiteral("PLOT301"), "set title \"T\"\r\n");
    pair(QStringLiteral("PLOT302"));
    QFile::remove(paths.workFile("PLOT302.SCR"));
    writeFile(paths.workFile("plot302.scr"), kScript);  // the user's, not the engine's
    pair(QStringLiteral("PLOT303"));
    writeFile(paths.workFile("PLOT303.DAT"), "-4 ********\r\n");
    plots.open(QStringLiteral("FormPlotExp"));
    // The log holds the first failure, then one line naming all three files, and no modal entry,
    // so the window stays shut.
    EXPECT_EQ(rec.log,
              (QStringList{windows[2].fails, "message : PLOT301.DAT, PLOT302.DAT, PLOT303.DAT could not be drawn."}));
    // One file that cannot be drawn: its message, and no window.
    rec.log.clear();
    QFile::remove(paths.workFile("PLOT303.DAT"));
    QFile::remove(paths.workFile("PLOT302.DAT"));
    // With only PLOT301 left, its single failure is the whole log.
    plots.open(QStringLiteral("FormPlotExp"));
    EXPECT_EQ(rec.log, QStringList{windows[2].fails});
}

TEST_F(PlotViewerTest, APlotFileThatIsNoRegularFileOrFarTooLargeIsRefusedUnread) {
    const QString work = paths.workDir();
    pair(QStringLiteral("PLOT4"));
    QFile::remove(work + "PLOT4.SCR");
    // PLOT4.SCR becomes a link to /dev/zero, a device rather than a regular file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), work + "PLOT4.SCR"));
    pair(QStringLiteral("PLOT205"));
    QFile large(work + "PLOT205.DAT");
    // One byte past kMaxOutputFileBytes, which the message gives as 64 MB.
    ASSERT_TRUE(large.open(QIODevice::ReadWrite) && large.resize(kMaxOutputFileBytes + 1));
    large.close();
    // Both refusals carry the plotting error title and open no window.
    const QString plotting = "message Error as plotting!: The file ";
    rec.log.clear();
    plots.open(QStringLiteral("FormPlotTestChar"));
    EXPECT_EQ(rec.log, QStringList{plotting + work + "PLOT4.SCR is not a regular file, so it is not read."});
    // The category plot window, too, opens only on a plot it can draw.
    rec.log.clear();
    plots.open(QStringLiteral("FormPlotProb"));
    EXPECT_EQ(rec.log, QStringList{plotting + work +
                                   "PLOT205.DAT is larger than 64 MB, far larger than any run writes, so it is "
                                   "not read."});
}

}  // namespace
}  // namespace vormgui
