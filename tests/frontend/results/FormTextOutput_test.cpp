#include "results/FormTextOutput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "engine_jobs.h"
#include "platform/OutputFile.h"
#include "results/ReportWindows.h"
#include "widgets/RecordingServices.h"

namespace vormgui {
namespace {

using test::readFile;
using test::writeFile;

// The main window with its result windows over a work folder of its own; a
// shown window runs `whileShown`.
class ReportWindowsTest : public ::testing::Test {
protected:
    ReportWindowsTest()
        : paths(root.file("app"), root.file("app/TEMPFILE"), root.file("home")), reports(rec, paths, nullptr) {
        QDir(root.path()).mkpath(QStringLiteral("app/TEMPFILE"));
        rec.onModal = [this](QDialog& window) {
            if (whileShown) whileShown(static_cast<FormTextOutput&>(window));
            return 0;
        };
    }

    test::TempFolder root;
    AppPaths paths;
    RecordingServices rec;
    ReportWindows reports;
    std::function<void(FormTextOutput&)> whileShown;
};

TEST_F(ReportWindowsTest, AMissingOutputFileGivesTheMessageWithItsPathAndNoWindow) {
    const std::pair<std::function<void()>, QString> windows[] = {{[&] { reports.openText(0); }, "FT06F001"},
                                                                 {[&] { reports.openText(1); }, "FT16F001"},
                                                                 {[&] { reports.openText(2); }, "FT17F001"},
                                                                 {[&] { reports.openText(3); }, "FT15F001"},
                                                                 {[&] { reports.openFrequencyChart(); }, "FT06F001"}};
    // The user's files of those names in lower case are no output of a run.
    for (const auto& [open, file] : windows) writeFile(paths.workFile(file.toLower()), " REPORT\n");
    for (const auto& [open, file] : windows) {
        rec.log.clear();
        rec.messages.clear();
        open();
        ASSERT_EQ(rec.messages.size(), 1u) << file.toStdString() << ": no message, or a window shown";
        EXPECT_EQ(rec.messages[0].text, "Output file " + root.path() + "app/TEMPFILE/" + file + " is not available.");
        EXPECT_EQ(rec.messages[0].icon, MsgIcon::Critical);
        EXPECT_FALSE(rec.messages[0].title.isEmpty()) << "the title says why the file could not be read";
    }
}

TEST_F(ReportWindowsTest, AnOutputThatIsNoRegularFileOrFarTooLargeIsRefusedUnread) {
    const QString work = paths.workDir();
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), work + "FT06F001"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(work + "FT16F001").constData(), 0600), 0);
    QDir(work).mkdir(QStringLiteral("FT15F001"));
    // Sparse: no disk is taken by the bytes that make it too large.
    QFile large(work + "FT17F001");
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kMaxOutputFileBytes + 1));
    large.close();
    const QString notAFile = " is not a regular file, so it is not read.";
    const std::pair<std::function<void()>, QString> windows[] = {
        {[&] { reports.openText(0); }, work + "FT06F001" + notAFile},
        {[&] { reports.openFrequencyChart(); }, work + "FT06F001" + notAFile},
        {[&] { reports.openText(1); }, work + "FT16F001" + notAFile},
        {[&] { reports.openText(3); }, work + "FT15F001" + notAFile},
        {[&] { reports.openText(2); },
         work + "FT17F001 is larger than 64 MB, far larger than any run writes, so it is not read."},
    };
    for (const auto& [open, text] : windows) {
        rec.log.clear();
        rec.messages.clear();
        open();
        EXPECT_EQ(rec.log, QStringList{"message : The file " + text}) << "a window shown, or no message";
    }

    // The bound itself: a report of exactly 64 MB is read (and found to hold
    // no frequency table), one byte more is not.
    QFile::remove(work + "FT06F001");
    const std::pair<qint64, QString> sizes[] = {
        {qint64(64) << 20, "message : Tempfile FT06F001 not as expected format!"},
        {(qint64(64) << 20) + 1,
         "message : The file " + work +
             "FT06F001 is larger than 64 MB, far larger than any run writes, so it is not read."},
    };
    for (const auto& [size, message] : sizes) {
        QFile report(work + "FT06F001");
        ASSERT_TRUE(report.open(QIODevice::WriteOnly) && report.resize(size));
        report.close();
        rec.log.clear();
        reports.openFrequencyChart();
        EXPECT_EQ(rec.log, QStringList{message}) << size;
    }
}

TEST_F(ReportWindowsTest, SaveAsWritesTheFileAsReadOrTheTextAsEditedAsksBeforeReplacingAndACancelWritesNothing) {
    // Mixed line ends, trailing blanks, UTF-8 and a byte that is not.
    const QByteArray source =
        " REPORT   \r\n\r\n DATA FILE: /r\xc3\xa9sum\xc3\xa9/d.dat\n JOB: /caf\xe9/A.CMD\n   1    10   20    1   \n";
    writeFile(paths.workFile("FT16F001"), source);
    const QString target = root.file("copy.txt"), nowhere = root.file("no/folder/copy.txt");
    writeFile(target, "an older and longer file of the same name, to be replaced whole");
    QByteArray saved, edited;
    rec.fileAnswers = {target, target, QString(), nowhere, target};
    rec.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    whileShown = [&](FormTextOutput& viewer) {
        viewer.mnuSaveAsItem->trigger();  // No: the file of that name stays
        EXPECT_EQ(readFile(target), "an older and longer file of the same name, to be replaced whole");
        viewer.mnuSaveAsItem->trigger();
        saved = readFile(target);
        writeFile(target, "changed");
        viewer.mnuSaveAsItem->trigger();  // cancelled
        viewer.mnuSaveAsItem->trigger();  // into a folder that is not there
        EXPECT_EQ(readFile(target), "changed");
        // The reader types a mark at the start of the text.
        viewer.TextContent->moveCursor(QTextCursor::Start);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        QApplication::sendEvent(viewer.TextContent, &key);
        viewer.mnuSaveAsItem->trigger();
        edited = readFile(target);
    };
    reports.openText(1);
    // Unedited, the copy is the file; edited, the text as the box shows it,
    // each line end as one and the byte that is not UTF-8 as U+FFFD.
    EXPECT_EQ(saved, source);
    EXPECT_EQ(edited,
              "X REPORT   \n\n DATA FILE: /r\xc3\xa9sum\xc3\xa9/d.dat\n JOB: /caf\xef\xbf\xbd/A.CMD\n   1    10   20   "
              " 1   \n");
    const QString question = "File  '" + target + "' exists! Do you want to overwrite it?";
    EXPECT_EQ(rec.messageTexts(),
              (QStringList{question, question, "The file " + nowhere + " could not be written.", question}));
    EXPECT_EQ(rec.messages[0].title, "VORM2004");
    EXPECT_EQ(rec.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(rec.messages[0].buttons, MsgButtons::YesNo);
}

TEST_F(ReportWindowsTest, OkAndCloseOnlyHideAViewerButItsCloseBoxMakesItForgetTheFileName) {
    writeFile(paths.workFile("FT06F001"), " REPORT\n");
    const QString target = root.file("saved.txt");
    // How each opening ends, after a Save As.
    const std::function<void(FormTextOutput&)> ends[] = {
        [](FormTextOutput& v) { v.CommandOK->click(); },
        [](FormTextOutput& v) { v.mnuCloseItem->trigger(); },
        [](FormTextOutput& v) { v.close(); },
        [](FormTextOutput& v) { v.CommandOK->click(); },
    };
    rec.fileAnswers = {target};
    for (const auto& end : ends) {
        whileShown = [&](FormTextOutput& viewer) {
            viewer.mnuSaveAsItem->trigger();
            end(viewer);
            EXPECT_TRUE(viewer.isHidden());
        };
        reports.openText(0);
    }
    QStringList offered;
    for (const FileChoice& choice : rec.choicesOffered) offered << choice.fileName;
    EXPECT_EQ(offered, (QStringList{QString(), target, target, QString()}));
}

TEST_F(ReportWindowsTest, AViewerForcedSmallerThanItsLeastSizeSnapsBackWithItsButtonsInside) {
    writeFile(paths.workFile("FT06F001"), " REPORT\n");
    whileShown = [&](FormTextOutput& viewer) {
        viewer.show();
        QCoreApplication::processEvents();
        // As a display without a window manager lets a user drag a window
        // to any size, past the least size the viewer asks for.
        viewer.windowHandle()->resize(120, 60);
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        EXPECT_EQ(viewer.size(), viewer.minimumSize());
        EXPECT_TRUE(viewer.rect().contains(viewer.CommandOK->geometry()));
        EXPECT_TRUE(viewer.rect().contains(viewer.CommandHelp->geometry()));
        viewer.hide();
    };
    reports.openText(0);
}

// A field of a report line: a run of characters between blanks, and the
// column where it starts.
struct Field {
    qsizetype column;
    QString text;
};

std::vector<Field> fieldsOf(const QString& line) {
    std::vector<Field> fields;
    for (auto it = QRegularExpression(QStringLiteral("\\S+")).globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        fields.push_back({m.capturedStart(), m.captured()});
    }
    return fields;
}

// Each report viewer prints its file within margins of 15 mm in a
// fixed-pitch face, a character 0.6 of the size wide, as large as lets its
// widest line stand whole, from 12 points down to 8 in half points, on a
// portrait page and else on a landscape one: every field of every line
// whole, in order, at its own column, and "page n of m" under every page.
// A line too wide for 8 points on a landscape page goes on on the next
// lines, indented, its fields in their columns relative to one another.
TEST_F(ReportWindowsTest, EveryPrintedReportStandsWholeInItsColumnsAsLargeAsItsWidestLineLetsOnNumberedPages) {
    test::TempFolder run;
    const QString outputs = test::runExampleWithPlotsAndFit(run.path());
    // The execution report names the job file, here in a folder whose name
    // no line of a page holds.
    const QString deep = test::runExampleWithPlotsAndFit(
        run.path() + "reports of the spring study, second wave, every respondent and every item as given/");
    const struct {
        std::size_t kind;
        QString outputs;
        bool landscape, whole;
    } prints[] = {
        {0, outputs, false, true},
        {1, outputs, true, true},  // 122 characters, more than a portrait page holds at 8 points
        {2, outputs, false, true},
        {3, outputs, false, true},  // its chi-squares of 85 characters a line
        {0, deep, true, false},
    };
    const QPageLayout chosen = rec.printer.pageLayout();
    for (const auto& p : prints) {
        const QString file = QString::fromLatin1(kTextOutputs[p.kind].unitFile);
        SCOPED_TRACE(file.toStdString() + (p.whole ? "" : " of the deep folder"));
        const QByteArray report = readFile(p.outputs + file);
        ASSERT_GT(report.count('\n'), 60) << "too short a report to run over pages";
        writeFile(paths.workFile(file), report);
        rec.printToPdf = root.file(file + ".pdf");
        rec.messages.clear();
        whileShown = [](FormTextOutput& viewer) { viewer.mnuPrintItem->trigger(); };
        reports.openText(p.kind);
        EXPECT_EQ(rec.messageTexts(), QStringList{"Print Job Done!"});

        const std::vector<test::PrintedPage> pages = test::printedPages(rec.printToPdf);
        ASSERT_FALSE(pages.empty());
        const double width = pages[0].width, height = pages[0].height;
        EXPECT_EQ(width > height, p.landscape);
        EXPECT_NEAR(pages[0].lines[0][0].yMin, test::kPrintMargin, 1.0);
        // Each page ends in its number; the lines above are the report's.
        std::vector<std::vector<test::PrintedWord>> body;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const auto& lines = pages[n].lines;
            ASSERT_GT(lines.size(), 1u);
            QStringList foot;
            for (const test::PrintedWord& w : lines.back()) foot << w.text;
            EXPECT_EQ(foot.join(' '), QStringLiteral("page %1 of %2").arg(n + 1).arg(pages.size()));
            EXPECT_NEAR(lines.back().front().yMax, height - test::kPrintMargin, 1.0) << "page " << n + 1;
            const test::PrintedWord &footWord = lines.back().front(), &above = lines[lines.size() - 2].front();
            EXPECT_GT(footWord.yMin - above.yMax, footWord.yMax - footWord.yMin - 1.0)
                << "no blank line above the foot of page " << n + 1;
            body.insert(body.end(), lines.begin(), lines.end() - 1);
        }

        // The character's width, from the longest word, and the left edge,
        // from the first line, which is no continuation.
        double advance = 0.0;
        qsizetype longest = 0;
        for (const auto& line : body) {
            for (const test::PrintedWord& w : line) {
                if (w.text.size() <= longest) continue;
                longest = w.text.size();
                advance = (w.xMax - w.xMin) / double(longest);
            }
        }
        const QStringList lines = QString::fromUtf8(report).remove('\r').split('\n');
        qsizetype first = 0;
        while (fieldsOf(lines[first]).empty()) ++first;
        const double left = body[0][0].xMin - double(fieldsOf(lines[first])[0].column) * advance;
        EXPECT_NEAR(left, test::kPrintMargin, 1.0);

        std::size_t next = 0;  // printed line
        bool broken = false;
        qsizetype widest = 0;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            const std::vector<Field> fields = fieldsOf(lines[l]);
            if (!fields.empty()) widest = std::max(widest, fields.back().column + fields.back().text.size());
            std::size_t done = 0;
            for (bool continued = false; done < fields.size(); continued = true) {
                ASSERT_LT(next, body.size()) << "line " << l + 1 << " is not printed whole";
                const std::vector<test::PrintedWord>& words = body[next++];
                // Where the printed line's first field stands against the
                // report's: the same column, or indented on a continuation.
                const double shift = words[0].xMin - left - double(fields[done].column) * advance;
                if (continued) {
                    broken = true;
                    const double indent = (words[0].xMin - left) / advance;
                    ASSERT_GT(indent, 0.9) << "line " << l + 1 << " goes on unindented";
                } else {
                    ASSERT_NEAR(shift, 0.0, 0.5) << "line " << l + 1 << " does not start at its column";
                }
                for (const test::PrintedWord& w : words) {
                    ASSERT_LT(done, fields.size()) << "line " << l + 1 << " printed with more fields than it has";
                    const Field& f = fields[done++];
                    ASSERT_EQ(w.text, f.text) << "line " << l + 1 << ": a field split, joined or lost";
                    ASSERT_NEAR(w.xMin, left + double(f.column) * advance + shift, 0.5)
                        << "line " << l + 1 << ": " << f.text.toStdString() << " out of its column";
                    ASSERT_LE(w.xMax, width - test::kPrintMargin + 0.5)
                        << "line " << l + 1 << ": " << f.text.toStdString() << " beyond the margin";
                }
            }
        }
        EXPECT_EQ(next, body.size()) << "lines printed that the report does not have";
        EXPECT_EQ(broken, !p.whole) << "lines broken that fit, or a line too wide printed whole";
        const double points = advance / 0.6, room = width - 2 * test::kPrintMargin;
        if (p.whole) {
            EXPECT_LE(points, 12.1);
            if (points < 11.9) {
                EXPECT_GT(double(widest) * advance * (points + 0.5) / points, 0.99 * room)
                    << points << " points, where half a point more would fit";
            }
        } else {
            EXPECT_NEAR(points, 8.0, 0.1);
        }
    }
    EXPECT_TRUE(rec.printer.pageLayout() == chosen) << "a report's margins or orientation stayed on the printer";
}

}  // namespace
}  // namespace vormgui
