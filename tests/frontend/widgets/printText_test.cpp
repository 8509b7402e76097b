#include "widgets/printText.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <cmath>

#include "gui_test_support.h"
#include "widgets/RecordingServices.h"

namespace vormgui {
namespace {

TEST(PrintText, ACancelledPrinterChoicePrintsNothingAndSaysNothing) {
    RecordingServices rec;
    rec.printerChosen = false;
    printText(rec, QStringLiteral("8             model\r\n"));
    EXPECT_EQ(rec.log, QStringList{"printer"});
    EXPECT_TRUE(rec.messages.empty());
}

TEST(PrintText, PrintsThroughTheSeamToAPdfAndSaysPrintJobDone) {
    test::TempFolder out;
    RecordingServices rec;
    rec.printToPdf = out.file(QStringLiteral("job.pdf"));
    const QPageLayout chosen = rec.printer.pageLayout();
    // A data file's path wider than a portrait page holds at 12 points.
    QString text = "/home/user/the spring study, second wave/" + QString(60, 'x') + "/EXAMPLE.DAT\r\n";
    for (int line = 1; line <= 150; ++line)
        text += QStringLiteral("line %1 of a job long enough for pages\r\n").arg(line);
    printText(rec, text);

    EXPECT_EQ(rec.log, (QStringList{"printer", "print " + text, "message Printer: Print Job Done!"}));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(rec.printer.pageLayout() == chosen) << "the job's margins stayed on the user's printer";
    // Every line whole and in order within margins of 15 mm, and under them
    // each page's number.
    const std::vector<test::PrintedPage> pages = test::printedPages(rec.printToPdf);
    QStringList printed;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        ASSERT_FALSE(pages[n].lines.empty());
        for (const auto& line : pages[n].lines) {
            printed << QString();
            for (const test::PrintedWord& w : line) printed.back() += (printed.back().isEmpty() ? "" : " ") + w.text;
        }
        EXPECT_EQ(printed.takeLast(), QStringLiteral("page %1 of %2").arg(n + 1).arg(pages.size()));
        const test::PrintedWord& first = pages[n].lines.front().front();
        EXPECT_NEAR(first.xMin, test::kPrintMargin, 1.0);
        EXPECT_NEAR(first.yMin, test::kPrintMargin, 1.0);
    }
    EXPECT_EQ(printed.join('\n') + '\n', text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A report whose widest line fits a portrait page only at the smallest
// size is printed portrait at 8 points, and every page but the last holds
// as many lines as fit above the foot and the blank line over it.  Both
// worked out from the face's metrics and the page's size.
TEST(PrintReport, AReportThatFitsOnlyAt8PointsIsPrintedPortraitAt8PointsOnFullPages) {
    test::TempFolder out;
    RecordingServices rec;
    rec.printToPdf = out.file(QStringLiteral("report.pdf"));
    const int dpi = rec.printer.resolution();
    const QRectF area = QPageLayout(rec.printer.pageLayout().pageSize(), QPageLayout::Portrait,
                                    QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter)
                            .paintRectPixels(dpi);
    const auto metrics = [&](double points) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(points);
        return QFontMetricsF(font, &rec.printer);
    };
    const auto fitting = [&](double points) {
        return qsizetype(std::floor(area.width() / metrics(points).horizontalAdvance(QLatin1Char('M'))));
    };
    const qsizetype widest = fitting(8.0);
    ASSERT_LT(fitting(8.5), widest) << "the line would fit at 8.5 points";
    const QFontMetricsF eight = metrics(8.0);
    // Line k's top stands k line spacings below the area's; the area's last
    // two lines are the foot and the blank line over it.
    int perPage = 1;
    while (perPage * eight.lineSpacing() + eight.ascent() + eight.descent() <= area.height() - 2 * eight.lineSpacing())
        ++perPage;

    QStringList lines{QString(widest, QLatin1Char('W'))};
    while (lines.size() < 2 * perPage + perPage / 2) lines << QStringLiteral("line %1").arg(lines.size() + 1);
    printReport(rec, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    const std::vector<test::PrintedPage> pages = test::printedPages(rec.printToPdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_LT(pages[0].width, pages[0].height) << "printed landscape";
    const test::PrintedWord& first = pages[0].lines.front().front();
    ASSERT_EQ(first.text.size(), widest) << "the widest line is not whole";
    EXPECT_NEAR((first.xMax - first.xMin) / double(widest), eight.horizontalAdvance(QLatin1Char('M')) * 72.0 / dpi,
                0.01)
        << "not 8 points";
    std::vector<std::size_t> perPrintedPage;
    for (const test::PrintedPage& page : pages) perPrintedPage.push_back(page.lines.size() - 1);
    EXPECT_EQ(perPrintedPage, (std::vector<std::size_t>{std::size_t(perPage), std::size_t(perPage),
                                                        std::size_t(lines.size() - 2 * perPage)}));
}

// A report line wider than the page, broken by hand: at the last blank that
// fits, the blanks there dropped, the rest indented by four.
TEST(ReportLinePieces, BreakAtTheLastBlankThatFitsAndIndentTheRest) {
    const struct {
        const char* line;
        qsizetype width;
        QStringList pieces;
    } cases[] = {
        {"", 10, {""}},
        {"  ALPHA= 0.9   ", 12, {"  ALPHA= 0.9"}},
        {" ALPHA=  0.90417595 ASTD=  0.07312599", 20, {" ALPHA=  0.90417595", "    ASTD=", "    0.07312599"}},
        // A blank just past the edge ends a piece that fills the line.
        {"12345 7890 ABC", 10, {"12345 7890", "    ABC"}},
        {"12345 78901 ABC", 10, {"12345", "    78901", "    ABC"}},
        // No blank to break at: cut at the edge, also on a continuation.
        {"/TEMPFILE/CMDFLE", 10, {"/TEMPFILE/", "    CMDFLE"}},
        {"IS: /TEMPFILE/CMDFLE", 10, {"IS:", "    /TEMPF", "    ILE/CM", "    DFLE"}},
        {"     /TEMPFILE/CMDFLE", 10, {"     /TEMP", "    FILE/C", "    MDFLE"}},
        // The indent takes at most half a narrow page.
        {"AB CD EF", 4, {"AB", "  CD", "  EF"}},
        {"ABC", 1, {"A", "B", "C"}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(reportLinePieces(QString::fromLatin1(k.line), k.width), k.pieces) << '"' << k.line << '"';
}

}  // namespace
}  // namespace vormgui
