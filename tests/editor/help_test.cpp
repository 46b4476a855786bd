// The built-in guide: F1 and topics, every page and link, the search, and
// the worked examples quoting what the program calculates.
#include "tests/editor/editortestutil.h"

#include "calc/run.h"
#include "editor/about.h"
#include "editor/fcalc.h"
#include "editor/helpguide.h"
#include "editor/helpwindow.h"
#include "editor/lengthsdialog.h"
#include "editor/paramsdialog.h"
#include "model/planfile.h"
#include "tests/common/testutil.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the built-in guide: THelpWindow opened by F1 and the Help command, each dialog's F1
// topic, every topic and every page under qrc:/help/ru with its links, anchors and pictures, the
// word search both through Guide() and in the window, back/forward history, and that the numbers
// quoted in worked examples match what Calculate returns. Resource maps a qrc URL to its ':' path
// and yields empty bytes when the file cannot be opened, which the link check treats as a broken
// link; PageOf, Anchors, Attributes and PlainText turn URLs and pages into what the checks
// compare. Several tests build their own THelpWindow without a main window.
QByteArray Resource(const QUrl& url) {
    QFile file(u':' + url.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops the fragment so that "page.html#part" reads the same resource and compares equal to
// "page.html".
QUrl PageOf(QUrl url) {
    url.setFragment({});
    return url;
}

// Anchors of a page as the page view sees them (id and name attributes).
QSet<QString> Anchors(const QTextDocument& doc) {
    // Anchor names live on the character formats of text fragments, so every fragment of every
    // block is walked.
    QSet<QString> names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names.insert(name);
    return names;
}

// The pattern for "src" is \bsrc\s*=\s*"([^"]*)": only double-quoted values are found, and
// `src="a.png"` yields a.png.
QStringList Attributes(const QString& html, const QString& attribute) {
    QStringList values;
    const QRegularExpression re(u"\\b"_s + attribute + u"\\s*=\\s*\"([^\"]*)\""_s);
    for (auto it = re.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

// Renders the page as text so that tags and entities do not sit inside the quoted numbers being
// searched for.
QString PlainText(const QUrl& page) {
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(Resource(page)));
    return doc.toPlainText();
}

} // namespace

// The guide window exists from the start but stays hidden until F1 is pressed.
TEST(Guide, F1OpensTheGuideAtItsContents) {
    ForgetSettings();
    StartedWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    THelpWindow* help = w.window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());

    QTest::keyClick(w.window.get(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->source(), HelpGuide::contentsUrl());
    ASSERT_NE(help->Contents->currentItem(), nullptr);
    EXPECT_EQ(help->Contents->currentItem()->text(0), u"Содержание"_s);
    EXPECT_FALSE(help->Page->toPlainText().isEmpty());

    // Wherever the reader went, the command comes back to the contents.
    help->showTopic(u"method"_s);
    ASSERT_NE(help->source(), HelpGuide::contentsUrl());
    w.cmd().Help->trigger();
    EXPECT_EQ(help->source(), HelpGuide::contentsUrl());
    help->close();
}

// exec must return 0 once the main window closes; the 5 second guard ends the loop with 1 so a
// program left running fails instead of hanging the test.
TEST(Guide, ClosingTheMainWindowEndsTheProgramWhileTheGuideIsOpen) {
    ForgetSettings();
    StartedWindow w;
    w.window->ShowHelp();
    THelpWindow* help = w.window->helpWindow();
    ASSERT_TRUE(help->isVisible());
    // Only these two windows are open, as in the program.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w.window.get() && top != help && top->isVisible()) top->close();

    // Clearing Modified keeps close from asking about saving.
    w.scheme().Modified = false;
    // Closing is queued with a zero delay so that it runs inside the event loop started by exec
    // below.
    QTimer::singleShot(0, w.window.get(), [&] { w.window->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "the program went on running";
    guard.stop();
    help->close();
}

TEST(Guide, F1InADialogOpensItsTopic) {
    ForgetSettings();
    StartedWindow w;
    THelpWindow* help = w.window->helpWindow();
    // Each topic id is paired with a factory that builds its dialog on the same scheme, prompts
    // and window.
    const std::pair<QString, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {u"calculation"_s,
         [&] { return std::make_unique<TFcalc>(w.scheme(), w.prompts, w.shell, w.window.get()); }},
        {u"about"_s, [&] { return std::make_unique<TAboutBox>(w.window.get()); }},
        {u"lengths"_s,
         [&] { return std::make_unique<TForm2>(w.scheme(), w.prompts, w.window.get()); }},
        {u"settings"_s,
         [&] { return std::make_unique<TFParams>(w.scheme(), w.prompts, w.window.get()); }},
    };
    for (const auto& [topic, make] : dialogs) {
        SCOPED_TRACE(topic.toStdString());
        // Resetting to the contents each round makes sure the F1 press is what moves the guide.
        help->showTopic(u"contents"_s);
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        EXPECT_EQ(help->source(), Guide().topicUrl(topic));
        EXPECT_TRUE(help->isVisible());
        // The dialog blocks the main window only: the guide stays usable.
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        dialog->close();
    }
    help->close();
}

// Every listed topic has a unique id and a title, opens its own URL with text, selects its own
// entry in the contents tree, and any fragment names an anchor on that page.
TEST(Guide, EveryTopicOpensItsPage) {
    THelpWindow help;
    const auto& topics = Guide().topics();
    ASSERT_GT(topics.size(), 20u);
    QSet<QString> ids;
    for (const HelpTopic& t : topics) {
        SCOPED_TRACE(t.id.toStdString());
        EXPECT_FALSE(ids.contains(t.id)) << "topic id used twice";
        ids.insert(t.id);
        EXPECT_FALSE(t.title.isEmpty());
        help.showTopic(t.id);
        EXPECT_EQ(help.source(), t.url);
        EXPECT_FALSE(help.Page->toPlainText().isEmpty());
        if (t.url.hasFragment()) {
            EXPECT_TRUE(Anchors(*help.Page->document()).contains(t.url.fragment()));
        }
        ASSERT_NE(help.Contents->currentItem(), nullptr);
        EXPECT_EQ(help.Contents->currentItem()->text(0), t.title);
    }
    // These ids must be among the topics whatever else is added.
    for (const char16_t* id : {u"contents", u"start", u"drawing", u"node", u"area", u"floors",
                               u"lengths", u"checks", u"calculation", u"reports", u"print",
                               u"export", u"settings", u"cli", u"method", u"example", u"about"})
        EXPECT_TRUE(ids.contains(QString::fromUtf16(id))) << QString::fromUtf16(id).toStdString();

    // An unknown id falls back to the contents page.
    help.showTopic(u"no-such-topic"_s);
    EXPECT_EQ(help.source(), HelpGuide::contentsUrl());
    help.close();
}

TEST(Guide, EveryPageLoadsAndEveryLinkAndPictureResolves) {
    // Every page built into the program is in the contents, and the other
    // way round.
    QSet<QUrl> files, pictures;
    // Prefixing "qrc" to a ":/help/..." path gives the "qrc:/help/..." URL form the guide uses.
    for (QDirIterator it(u":/help/ru"_s, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QUrl url(u"qrc"_s + path);
        if (path.endsWith(u".html"_s)) files.insert(url);
        if (path.endsWith(u".png"_s)) pictures.insert(url);
    }
    const QList<QUrl>& pages = Guide().pages();
    // Set equality checks both ways: no page file is left out of the guide and no listed page is
    // missing from the resources.
    EXPECT_EQ(files, QSet<QUrl>(pages.begin(), pages.end()));

    QTextBrowser view;
    QSet<QUrl> shown;
    for (const QUrl& page : pages) {
        SCOPED_TRACE(page.toString().toStdString());
        view.setSource(page);
        ASSERT_FALSE(view.toPlainText().isEmpty());
        EXPECT_FALSE(Guide().pageTitle(page).isEmpty());
        const QString html = QString::fromUtf8(Resource(page));

        for (const QString& href : Attributes(html, u"href"_s)) {
            SCOPED_TRACE(href.toStdString());
            // Relative links resolve against the linking page, so the target can then be checked
            // for a qrc scheme, non-empty content and an existing anchor.
            const QUrl target = page.resolved(QUrl(href));
            // The guide is self-contained: nothing outside it is linked.
            ASSERT_EQ(target.scheme(), u"qrc"_s);
            ASSERT_FALSE(Resource(target).isEmpty());
            if (target.hasFragment()) {
                QTextDocument doc;
                doc.setHtml(QString::fromUtf8(Resource(PageOf(target))));
                EXPECT_TRUE(Anchors(doc).contains(target.fragment()));
            }
        }
        for (const QString& src : Attributes(html, u"src"_s)) {
            SCOPED_TRACE(src.toStdString());
            const QUrl picture = page.resolved(QUrl(src));
            // A picture must decode from its raw bytes and also be served by the view's document
            // for the same URL.
            EXPECT_FALSE(QImage::fromData(Resource(picture)).isNull());
            EXPECT_FALSE(view.document()->resource(QTextDocument::ImageResource, picture).isNull());
            shown.insert(picture);
        }
    }
    // No picture is carried along unused.
    EXPECT_EQ(shown, pictures);
}

TEST(Guide, SearchListsThePagesHoldingEveryWord) {
    THelpWindow help;
    const QUrl method(u"qrc:/help/ru/method.html"_s);
    const QUrl example(u"qrc:/help/ru/example.html"_s);
    const QUrl calculation(u"qrc:/help/ru/calculation.html"_s);

    // The word must appear on some pages but not on all of them.
    const QList<QUrl> delay = Guide().search(u"задержки"_s);
    EXPECT_TRUE(delay.contains(method));
    EXPECT_TRUE(delay.contains(example));
    EXPECT_LT(delay.size(), Guide().pages().size());
    // Every word must be on the page; letter case and ё do not matter.
    EXPECT_TRUE(Guide().search(u"ВРЕМЯ скопления"_s).contains(calculation));
    EXPECT_FALSE(Guide().search(u"расчёт"_s).isEmpty());
    // Another form of a word finds the same pages.
    EXPECT_EQ(Guide().search(u"лестницы"_s), Guide().search(u"лестница"_s));
    EXPECT_TRUE(Guide().search(u"задержка"_s).contains(method));
    EXPECT_EQ(Guide().search(u"расчёт"_s), Guide().search(u"расчет"_s));
    EXPECT_TRUE(Guide().search(u"задержки ксилофон"_s).isEmpty());
    EXPECT_TRUE(Guide().search(u" , "_s).isEmpty());

    // Through the window: the list, its count, and the words marked in the
    // page opened from it.
    help.SearchField->setText(u"время скопления"_s);
    ASSERT_GT(help.Results->count(), 0);
    EXPECT_EQ(help.ResultCount->text(),
              u"Найдено страниц: "_s + QString::number(help.Results->count()));
    // Selecting a row opens the URL stored in the item's UserRole data, and the searched words are
    // highlighted through extraSelections.
    help.Results->setCurrentRow(0);
    EXPECT_EQ(help.source(), help.Results->item(0)->data(Qt::UserRole).toUrl());
    EXPECT_FALSE(help.Page->extraSelections().isEmpty());

    help.SearchField->setText(u"ксилофон"_s);
    EXPECT_EQ(help.Results->count(), 0);
    EXPECT_EQ(help.ResultCount->text(), u"Ничего не найдено"_s);
}

TEST(Guide, BackAndForwardRetraceThePagesRead) {
    THelpWindow help;
    EXPECT_FALSE(help.Back->isEnabled());
    help.showTopic(u"checks"_s);
    help.showTopic(u"example"_s);
    help.Back->trigger();
    // Only the pages are compared, since returning by Back may differ from the topic URL in its
    // fragment alone.
    EXPECT_EQ(PageOf(help.source()), PageOf(Guide().topicUrl(u"checks"_s)));
    EXPECT_TRUE(help.Forward->isEnabled());
    help.Forward->trigger();
    EXPECT_EQ(help.source(), Guide().topicUrl(u"example"_s));
    help.Home->trigger();
    EXPECT_EQ(help.source(), HelpGuide::contentsUrl());
    help.close();
}

// The worked examples of the guide quote the program's own results: a change
// of the calculation shows here, and the guide must follow it.
TEST(Guide, WorkedExamplesQuoteTheProgramsOwnResults) {
    // Each case reads a plan from help/examples, sets the precision and optionally the
    // arrival-time option, runs Calculate with ',' as the decimal separator, takes the number
    // before "мин." at the end of the result and requires it on the named guide page.
    struct Case {
        const char* plan;
        int precision;
        std::optional<bool> differentArrivalTimes;
        const char16_t* page;
    };
    const Case cases[] = {
        {"merge.OVP", 3, {}, u"example.html"},
        {"merge-narrow.OVP", 3, {}, u"example.html"},
        {"merge.OVP", 1, {}, u"calculation.html"},
        {"merge.OVP", 2, {}, u"calculation.html"},
        {"merge.OVP", 3, {}, u"calculation.html"},
        {"merge.OVP", 4, {}, u"calculation.html"},
        {"arrival.OVP", 3, false, u"calculation.html"},
        {"arrival.OVP", 3, true, u"calculation.html"},
    };
    // The examples directory is reached from the fixtures directory by going up two levels.
    const QString examples = QStringLiteral(EVAKPLAN_FIXTURES_DIR) + u"/../../help/examples/"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        TPipeLine s;
        QString error;
        ASSERT_TRUE(ReadPlanFile(s, examples + QString::fromLatin1(c.plan), u',', error, false))
            << error.toStdString();
        s.Settings.Precision = static_cast<uint8_t>(c.precision);
        if (c.differentArrivalTimes) s.Settings.DifferentArrivalTimes = *c.differentArrivalTimes;
        const QString result = Calculate(s, u',');
        // Without the multiline option, $ matches only at the end of the result, so the final time
        // is taken.
        const QRegularExpression time(u"= (\\S+) мин\\.$"_s);
        const QString value = time.match(result).captured(1);
        ASSERT_FALSE(value.isEmpty()) << result.toStdString();

        const QString text = PlainText(QUrl(u"qrc:/help/ru/"_s + QString::fromUtf16(c.page)));
        // Lookarounds keep the number from matching inside a longer one: "1,25" does not match
        // within "11,25" or "1,250".
        const QRegularExpression quoted(u"(?<![\\d,])"_s + QRegularExpression::escape(value) +
                                        u"(?![\\d,])"_s);
        EXPECT_TRUE(quoted.match(text).hasMatch())
            << value.toStdString() << " is not quoted in the guide";
    }
}
