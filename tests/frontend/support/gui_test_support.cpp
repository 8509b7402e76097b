/*
 * Helpers behind the front-end tests: temporary folders, reading and writing files, listing a
 * folder tree, and running poppler-utils tools. printedPages asks pdftotext for word boxes through
 * popplerOutput, then matches page and word elements in document order. Words are buffered until
 * the next page starts or the output ends, and only then sorted into lines of the latest page.
 */
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace vormgui::test {

// A failed creation marks the test failed, but the object is still built.
TempFolder::TempFolder() { EXPECT_TRUE(dir_.isValid()); }

// parent() reads root_, which is declared before bytes_ and so is already made here.
NonUtf8Folder::NonUtf8Folder() : bytes_(QFile::encodeName(parent()) + "/prog dir \xe9\xff") {
    std::filesystem::create_directories(path() / "TEMPFILE");
}

NonUtf8Folder::~NonUtf8Folder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path(), ignored);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // The assertion returns from writeFile only; the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file yields an empty array, just like an empty file.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QStringList treeOf(const QString& folder) {
    QStringList names;
    const QDir root(folder);
    // Hidden is needed so names such as ".FT16F001" are listed too.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString name = root.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) name += QLatin1Char('/');
        names << name;
    }
    names.sort();
    return names;
}

QString sourceDir() { return QStringLiteral(VORM_SOURCE_DIR "/"); }

QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    // A tool that is missing or takes over 30 seconds fails the test; whatever it printed is still
    // returned.
    EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString() << " (poppler-utils) is needed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<PrintedPage> printedPages(const QString& pdf) {
    const QString boxes = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    const QRegularExpression item(QStringLiteral(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)"|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<)re"));
    std::vector<PrintedPage> pages;
    std::vector<PrintedWord> words;
    // Words seen before the first page are dropped.
    const auto endPage = [&] {
        if (pages.empty()) return;
        // The words of one line share their top: they are printed in one face.
        std::sort(words.begin(), words.end(),
                  [](const auto& a, const auto& b) { return std::pair(a.yMin, a.xMin) < std::pair(b.yMin, b.xMin); });
        for (std::size_t k = 0; k < words.size(); ++k) {
            // A word opens a new line when its top lies more than 1 point below the previous one:
            // tops 100.0, 100.4 and 113.0 give two lines.
            if (k == 0 || words[k].yMin > words[k - 1].yMin + 1.0) pages.back().lines.emplace_back();
            pages.back().lines.back().push_back(words[k]);
        }
        words.clear();
    };
    for (auto it = item.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.hasCaptured(1)) {
            endPage();
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            continue;
        }
        QString text = m.captured(7);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
        // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
        text.replace("&amp;", "&");
        words.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                         m.captured(6).toDouble(), text});
    }
    endPage();
    return pages;
}

}  // namespace vormgui::test
