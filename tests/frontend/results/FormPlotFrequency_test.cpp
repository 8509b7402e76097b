/*
 * Drives the response-frequency chart window over report files written into a temporary work
 * folder. Each test writes FT06F001, and sometimes the job file CMDFLE, then loads the window with
 * Form_Load. It then checks one of three things: the texts the chart shows, the messages logged by
 * the recording services, or the window's picture against that of a freshly built window. The
 * cases cover navigation between items, reloading after a change, the layout of many four-digit
 * counts, refusal of malformed tables, and hiding the buttons while printing.
 */
#include "results/FormPlotFrequency.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPushButton>

#include "engine_jobs.h"
#include "gui_test_support.h"
#include "results/ReportWindows.h"
#include "widgets/RecordingServices.h"

namespace vormgui {
namespace {

// Returns the texts the chart widget shows, as the shared test support reads them. The expected
// lists below are a title line followed by one "Response n count" line for each category shown.
QStringList shownBy(const FormPlotFrequency& window) { return test::shownBy(*window.MSChartResponseFrequency); }

// Prints as the recorder does, noting whether the buttons were on the window then.
class PrintWatcher : public RecordingServices {
public:
    // The buttons whose visibility is sampled at each print; the test fills this in before
    // printing.
    QList<QPushButton*> buttons;
    // Holds one entry per button per print, true where that button was not hidden at that moment.
    QList<bool> shownWhilePrinting;

    // Samples the buttons first and then prints as the base recorder does, so the log and the PDF
    // are those of an ordinary print.
    bool print(const QString& what, const PrintDrawing& draw) override {
        for (QPushButton* b : buttons) shownWhilePrinting << !b->isHidden();
        return RecordingServices::print(what, draw);
    }
};

class FormPlotFrequencyTest : public ::testing::Test {
protected:
    // The work folder is root/app/TEMPFILE. It is created here because every report file is
    // written into it.
    FormPlotFrequencyTest() : paths(root.file("app"), root.file("app/TEMPFILE"), root.file("home")) {
        QDir(root.path()).mkpath(QStringLiteral("app/TEMPFILE"));
    }
    // Writes FT06F001 as a frequency table: a heading, a header row of ITEM# followed by the
    // category columns and -9, and a dashed line. Then come the rows: each row is an item number
    // with one count per column, and a line holding a single blank ends the table. With the
    // default header, the row "    4    10   20   30    1" gives item 4 the counts 10, 20 and 30,
    // with 1 under -9.
    void writeReport(const QByteArray& rows, const QByteArray& columns = "    1    2    3") {
        test::writeFile(paths.workFile("FT06F001"),
                        " READ.\n \n  ******* RESPONSE FREQUENCY COUNTS BY ITEM *******\n \n"
                        " ITEM# " +
                            columns + "   -9\n ---\n" + rows);
    }

    // Declared before paths because members are built in declaration order, and the initializer of
    // paths calls root.file.
    test::TempFolder root;
    AppPaths paths;
    PrintWatcher rec;
};

// The table's columns run to the most categories of any item; each item
// shows its own, as the job that the run read declares them, a category
// that nobody chose among them too.
TEST_F(FormPlotFrequencyTest, BarsAreTheCountsOfTheItemsOwnCategoriesAndNavigationStopsAtTheEnds) {
    // Two items, 4 and 9, under six categories. Item 4's row reads 10 20 30 0 0 0, with 1 under
    // -9.
    writeReport("    4    10   20   30    0    0    0    1\n    9    40   50    0    2    0    0    2\n \n",
                "    1    2    3    4    5    6");
    test::EngineJob job;
    // The list is indexed from item 1. Item 4 takes the fourth value, 4, so it shows four of its
    // six columns; item 9 takes the ninth value, 6, so it shows all six.
    job.categories = {2, 2, 2, 4, 2, 2, 2, 2, 6};
    test::writeFile(paths.workFile("CMDFLE"), test::jobFileOf(job, "data.dat"));
    FormPlotFrequency window(rec, paths);
    ASSERT_TRUE(window.Form_Load());
    const QStringList first{"Response Frequency of Item #4", "Response 1 10", "Response 2 20", "Response 3 30",
                            "Response 4 0"};
    EXPECT_EQ(shownBy(window), first);
    // Previous at the first item and Next at the last item leave the chart unchanged. Each logs
    // one exclamation message.
    window.CommandPrevious_Click();
    EXPECT_EQ(shownBy(window), first);
    window.CommandNext_Click();
    const QStringList second = QStringList{"Response Frequency of Item #9", "Response 1 40", "Response 2 50"} +
                               QStringList{"Response 3 0", "Response 4 2", "Response 5 0", "Response 6 0"};
    EXPECT_EQ(shownBy(window), second);
    window.CommandNext_Click();
    EXPECT_EQ(shownBy(window), second);
    window.CommandPrevious_Click();
    // After Next, Next and Previous the window is back on the first listed item, item 4, which
    // itemOnShow reports as 1.
    EXPECT_EQ(window.itemOnShow(), 1);
    EXPECT_EQ(rec.log, (QStringList{"message No Previous Item: You are at the first item in the list. There are no "
                                    "previous items.",
                                    "message No Next Item: You are at the last item in the list. There are no "
                                    "further items."}));
    EXPECT_EQ(rec.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(rec.messages[1].icon, MsgIcon::Exclamation);

    // A job changed since the run hides no count; without the job every
    // column stands.
    job.categories[3] = 2;
    test::writeFile(paths.workFile("CMDFLE"), test::jobFileOf(job, "data.dat"));
    ASSERT_TRUE(window.Form_Load());
    // With only two categories declared, item 4 still shows Response 3, whose count of 30 is not
    // zero. It drops Response 4, whose count is 0.
    EXPECT_EQ(shownBy(window), first.mid(0, 4));
    QFile::remove(paths.workFile("CMDFLE"));
    // Without CMDFLE every column of the header counts, so item 4 shows all six responses, zeros
    // included.
    ASSERT_TRUE(window.Form_Load());
    EXPECT_EQ(shownBy(window), (first + QStringList{"Response 5 0", "Response 6 0"}));
}

// The window as the screen shows it, once the chart's scene has caught up
// with every change.
QImage shown(FormPlotFrequency& window) {
    window.show();
    // Three rounds of events let layout and the chart's scene settle before the grab, because the
    // pictures are compared pixel for pixel.
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    return window.grab().toImage();
}

// The picture of a freshly made window over the report as it stands.
QImage freshPicture(RecordingServices& rec, const AppPaths& paths) {
    // A window built anew over the same paths and recorder; a reused window has to match its
    // picture.
    FormPlotFrequency fresh(rec, paths);
    EXPECT_TRUE(fresh.Form_Load());
    return shown(fresh);
}

TEST_F(FormPlotFrequencyTest, AReopenedChartShowsWhatAFreshOneShows) {
    writeReport(
        "    1    10   20   30    1\n    2    40   50    0    2\n    3    40   50    0    2\n"
        "    4    10   20   30    1\n \n");
    FormPlotFrequency window(rec, paths);
    ASSERT_TRUE(window.Form_Load());
    shown(window);
    // Stepping on to item 4 first means a reload that kept the item, or its bars, would differ
    // from the fresh picture.
    for (int k = 0; k < 3; ++k) window.CommandNext->click();
    QCoreApplication::processEvents();
    window.hide();

    // Opened again over the same report: item #1, with none of item #4 left over.
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(shown(window) == freshPicture(rec, paths)) << "the reopened chart differs from a fresh one";
    window.hide();

    // After a new run with counts a hundred times larger: a new value axis.
    writeReport("    1  1000 2000 3000  100\n    2  4000 5000    0  200\n \n");
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(shown(window) == freshPicture(rec, paths)) << "the chart after a new run differs from a fresh one";
    window.hide();

    // Laid out small first, as a window system may lay a window out before
    // it shows it: counts that stood upright there lie across their bars
    // once there is room.
    test::writeFile(paths.workFile("FT06F001"),
                    "  ******* RESPONSE FREQUENCY COUNTS BY ITEM *******\n \n"
                    " ITEM#     1    2    3    4    5    6   -9\n ---\n"
                    "    1   381  190  100   62   43   24    0\n \n");
    ASSERT_TRUE(window.Form_Load());
    QChart& chart = *window.MSChartResponseFrequency->chart();
    const QSizeF size = chart.size();
    // Resized to 40 by 40 and back, with events processed in between, so the chart lays out once
    // at the small size before it is shown.
    chart.resize(40, 40);
    QCoreApplication::processEvents();
    chart.resize(size);
    EXPECT_TRUE(shown(window) == freshPicture(rec, paths)) << "the chart laid out small first differs";
}

TEST_F(FormPlotFrequencyTest, TenCategoriesOfFourDigitCountsStayReadable) {
    // Ten categories whose row runs onto a second line holding its last count.
    test::writeFile(paths.workFile("FT06F001"),
                    "  ******* RESPONSE FREQUENCY COUNTS BY ITEM *******\n \n"
                    " ITEM#     1    2    3    4    5    6    7    8    9   10   -9\n ---\n"
                    "    1  1212 1212 1210 1999 1888 1777 1666 1555 1444 1333\n    0\n \n");
    FormPlotFrequency window(rec, paths);
    ASSERT_TRUE(window.Form_Load());
    shown(window);
    QChart& chart = *window.MSChartResponseFrequency->chart();
    // The plot area is taken after the window is shown, when the layout is final.
    const QRectF area = chart.plotArea();
    // Assumes the first series is a bar series with one set per category; the static_cast depends
    // on this.
    const QList<QBarSet*> sets = static_cast<QBarSeries*>(chart.series().front())->barSets();
    ASSERT_EQ(sets.size(), 10);

    // Where the bars and their counts stand in the chart's scene.
    QList<QRectF> bars, counts;
    // Visible scene items fall into two groups. Count labels are found by matching their text to a
    // set's first value. Bars are rectangles inside the plot area whose brush colour is a set's
    // colour.
    for (QGraphicsItem* item : chart.scene()->items()) {
        if (!item->isVisible()) continue;
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
            for (const QBarSet* set : sets)
                if (text->toPlainText() == QString::number(set->at(0))) {
                    counts << text->sceneBoundingRect();
                    break;
                }
        } else if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item);
                   rect && area.intersects(rect->sceneBoundingRect())) {
            for (QBarSet* set : sets)
                if (rect->brush().color() == set->color()) bars << rect->sceneBoundingRect();
        }
    }
    ASSERT_EQ(bars.size(), 10);
    ASSERT_EQ(counts.size(), 10);
    // left starts at the area's right edge and right at its left edge, so the first bar sets both.
    double left = area.right(), right = area.left();
    for (const QRectF& bar : bars) left = std::min(left, bar.left()), right = std::max(right, bar.right());
    EXPECT_GT(right - left, 0.8 * area.width()) << "the bars stand over the chart's width";
    // Every pair of labels is compared once, with j running past i.
    for (int i = 0; i < counts.size(); ++i) {
        EXPECT_TRUE(area.contains(counts[i])) << "a count runs out of the chart";
        for (int j = i + 1; j < counts.size(); ++j) EXPECT_FALSE(counts[i].intersects(counts[j])) << "two counts touch";
    }
}

TEST_F(FormPlotFrequencyTest, AReportThatCannotBeChartedSaysWhyAndNoWindowOpens) {
    // ReportWindows is the path by which the frequency chart is opened here; a refused report
    // opens no window.
    ReportWindows reports(rec, paths, nullptr);
    const QString table = "The response frequency table in " + paths.workFile("FT06F001") + " shows ";
    // There are six malformed tables. A row cut short before the closing blank line gets the
    // general format message. Asterisks, 4294967296 (2 to the 32nd), a letter O in place of a
    // zero, and an item number ending in a dot are each quoted as written. A table with no rows
    // says it lists no item.
    const std::pair<QByteArray, QString> cases[] = {
        {"    4    10   20", "Tempfile FT06F001 not as expected format!"},
        {"    4    10*****   30    1\n \n",
         table + "a count of item 4 as \"*****\": the number did not fit in its field, so the counts cannot be read."},
        {"    4    10 4294967296   30    1\n \n", table + "a count of item 4 as \"4294967296\": the number is too "
                                                          "large to be read, so the counts cannot be read."},
        {"    4    10   20   30    1\n    9    40   5O    0    2\n \n",
         table + "a count of item 9 as \"5O\": that is not a number, so the counts cannot be read."},
        {"    4    10   20   30    1\n   9.    40   50    0    2\n \n",
         table + "the number of the item in row 2 as \"9.\": that is not a number, so the counts cannot be read."},
        {" \n", "The response frequency table in " + paths.workFile("FT06F001") + " lists no item."},
    };
    for (const auto& [rows, text] : cases) {
        writeReport(rows);
        // Cleared on each round so the log holds only the current case's message.
        rec.log.clear();
        rec.messages.clear();
        reports.openFrequencyChart();
        // The message has an empty title, which shows in the log as "message : " before its text.
        EXPECT_EQ(rec.log, QStringList{"message : " + text});
        EXPECT_EQ(rec.messages.at(0).icon, MsgIcon::Critical);
    }
}

TEST_F(FormPlotFrequencyTest, PrintingLeavesTheButtonsOutAndBringsThemBack) {
    writeReport("    4    10   20   30    1\n \n");
    FormPlotFrequency window(rec, paths);
    ASSERT_TRUE(window.Form_Load());
    // The three buttons are watched so the print can tell whether any of them was on the window
    // while it drew.
    rec.buttons = {window.CommandPrevious, window.CommandNext, window.CommandPrint};
    // The print goes to a PDF in the temporary root; its header is checked below.
    rec.printToPdf = root.file("chart.pdf");
    window.CommandPrint_Click();
    // All three buttons are hidden during the print, and none is hidden after it.
    EXPECT_EQ(rec.shownWhilePrinting, (QList<bool>{false, false, false}));
    EXPECT_TRUE(std::none_of(rec.buttons.begin(), rec.buttons.end(), [](QPushButton* b) { return b->isHidden(); }));
    EXPECT_TRUE(test::readFile(rec.printToPdf).startsWith("%PDF"));
    EXPECT_EQ(rec.log.last(), "message Printer: Print Job Done.");
}

}  // namespace
}  // namespace vormgui
