/*
 * Builds the guide's window: a toolbar, a tabbed side panel with the contents tree and the search,
 * and a QTextBrowser showing the page. Every move to a place goes through open(). A new URL is
 * handed to the browser, whose sourceChanged signal reaches pageChanged(), which sets the title,
 * selects the matching contents item and marks words. The same URL is only scrolled back and
 * marked again. m_words is filled when a search result is picked and cleared when a contents item
 * or a topic is opened, so marks show only on pages reached from the results.
 */
#include "editor/helpwindow.h"

#include "editor/helpguide.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set by the first window constructed and cleared by its destructor; ShowHelp() reuses it instead
// of making a window.
THelpWindow* s_guideWindow = nullptr;

// Both the contents items and the result items keep their page URL under this role.
constexpr int UrlRole = Qt::UserRole;

// Lets pageChanged() fall back from a URL with an anchor to the contents item of the whole page.
QUrl WithoutAnchor(QUrl url) {
    url.setFragment({});
    return url;
}

// A search word as a pattern for the whole words it stands for, spelt with
// е or ё.
QRegularExpression WordPattern(const QString& word) {
    // Each character is matched as itself, except е, which also matches ё. The case-insensitive
    // option covers capitals in the page, since the query words are lower case. For example,
    // "лестниц" gives "лестниц\w*", which matches "лестницы" and "Лестнице".
    QString pattern;
    for (const QChar c : word)
        pattern += c == u'е' ? u"[её]"_s : QRegularExpression::escape(QString(c));
    return QRegularExpression(pattern + u"\\w*"_s,
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"THelpWindow"_s);
    setWindowTitle(u"Справка"_s);
    // Closing the main window ends the program, also while the guide is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Later windows do not replace the first one as the shared window.
    if (!s_guideWindow) s_guideWindow = this;

    Page = new QTextBrowser(this);
    Page->setObjectName(u"HelpPage"_s);
    // Links are followed here so that nothing outside the guide is opened.
    Page->setOpenLinks(false);
    // The page view does not follow <link rel="stylesheet">; the pages keep
    // it for web browsers, the view takes the same sheet as its default.
    QFile css(u":/help/ru/style.css"_s);
    // Without the sheet, pages show in the browser's own default look.
    if (css.open(QIODevice::ReadOnly))
        Page->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Back and Forward start disabled and follow the browser's history through backwardAvailable
    // and forwardAvailable below.
    Back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), u"Назад"_s);
    Back->setShortcut(QKeySequence::Back);
    Forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), u"Вперед"_s);
    Forward->setShortcut(QKeySequence::Forward);
    Home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), u"Содержание"_s);
    bar->addSeparator();
    QAction* larger = bar->addAction(u"Крупнее"_s);
    larger->setShortcut(QKeySequence::ZoomIn);
    QAction* smaller = bar->addAction(u"Мельче"_s);
    smaller->setShortcut(QKeySequence::ZoomOut);
    // Added to the window rather than to the toolbar, so Escape closes the window without a button
    // for it.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(close);
    Back->setEnabled(false);
    Forward->setEnabled(false);

    Contents = new QTreeWidget(this);
    Contents->setObjectName(u"HelpContents"_s);
    Contents->setHeaderHidden(true);
    QTreeWidgetItem* pageItem = nullptr;
    for (const HelpTopic& t : Guide().topics()) {
        // A level-1 topic goes under the latest level-0 item; one that comes before any page
        // becomes a top-level item rather than being dropped.
        QTreeWidgetItem* item = t.level == 0 || !pageItem ? new QTreeWidgetItem(Contents)
                                                          : new QTreeWidgetItem(pageItem);
        if (t.level == 0) pageItem = item;
        item->setText(0, t.title);
        item->setData(0, UrlRole, t.url);
    }

    auto* searchPage = new QWidget(this);
    SearchField = new QLineEdit(searchPage);
    SearchField->setObjectName(u"HelpSearch"_s);
    SearchField->setPlaceholderText(u"Слова для поиска"_s);
    SearchField->setClearButtonEnabled(true);
    Results = new QListWidget(searchPage);
    Results->setObjectName(u"HelpResults"_s);
    ResultCount = new QLabel(searchPage);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(SearchField);
    searchLayout->addWidget(ResultCount);
    searchLayout->addWidget(Results);

    Tabs = new QTabWidget(this);
    Tabs->addTab(Contents, u"Содержание"_s);
    Tabs->addTab(searchPage, u"Поиск"_s);

    auto* split = new QSplitter(this);
    split->addWidget(Tabs);
    split->addWidget(Page);
    split->setStretchFactor(1, 1);
    // The starting widths add up to the window width of 1040; the stretch factor gives any extra
    // width to the page.
    split->setSizes({260, 780});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(split);
    resize(1040, 720);

    connect(Back, &QAction::triggered, Page, &QTextBrowser::backward);
    connect(Forward, &QAction::triggered, Page, &QTextBrowser::forward);
    // Going through open() means that pressing Home while already on the contents page scrolls it
    // back to the top.
    connect(Home, &QAction::triggered, this, [this] { open(HelpGuide::contentsUrl()); });
    connect(larger, &QAction::triggered, this, [this] { Page->zoomIn(1); });
    connect(smaller, &QAction::triggered, this, [this] { Page->zoomOut(1); });
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(Page, &QTextBrowser::backwardAvailable, Back, &QAction::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, Forward, &QAction::setEnabled);
    connect(Page, &QTextBrowser::sourceChanged, this, &THelpWindow::pageChanged);
    // The link is resolved against the current page, so relative links such as "other.html#part"
    // work. Links with any other scheme, such as http, are ignored, because the browser does not
    // open links itself.
    connect(Page, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl url = Page->source().resolved(link);
        if (url.scheme() == u"qrc"_s) open(url);
    });
    // pageChanged() blocks this tree's signals while it selects an item, so syncing the tree does
    // not call this handler again or reopen the page.
    connect(Contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) {
            m_words.clear();
            open(item->data(0, UrlRole).toUrl());
        }
    });
    connect(SearchField, &QLineEdit::textChanged, this, &THelpWindow::search);
    // The words are taken from the field as it is when the result is picked.
    connect(Results, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item) return;
        m_words = HelpGuide::queryWords(SearchField->text());
        open(item->data(UrlRole).toUrl());
    });
}

void THelpWindow::showEvent(QShowEvent* event) {
    // The first page is read when the window is first shown, not when the
    // program starts.
    if (Page->source().isEmpty()) open(HelpGuide::contentsUrl());
    QWidget::showEvent(event);
}

THelpWindow::~THelpWindow() {
    if (s_guideWindow == this) s_guideWindow = nullptr;
}

QUrl THelpWindow::source() const {
    return Page->source();
}

// The URL's anchor counts in the comparison, so "page.html#a" differs from "page.html". The
// browser then scrolls to the anchor, and marking follows in pageChanged().
void THelpWindow::open(const QUrl& url) {
    if (url != Page->source()) {
        Page->setSource(url);
        return;
    }
    // The same place again: back to its start, with the marks of a new search.
    if (url.hasFragment())
        Page->scrollToAnchor(url.fragment());
    else
        Page->verticalScrollBar()->setValue(0);
    // This path never passes through pageChanged(), so the marks are redone here.
    markWords();
}

void THelpWindow::showTopic(const QString& topic) {
    // Clearing the words means a page opened by F1 shows no marks left from an earlier search.
    m_words.clear();
    open(Guide().topicUrl(topic));
    // A minimized window is restored first, or show() and raise() would leave it minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void THelpWindow::search(const QString& query) {
    // While the list is rebuilt, its signals are blocked, so no page is opened and no words are
    // set as the user types.
    const QSignalBlocker block(Results);
    Results->clear();
    const QList<QUrl> found = Guide().search(query);
    for (const QUrl& page : found) {
        auto* item = new QListWidgetItem(Guide().pageTitle(page), Results);
        item->setData(UrlRole, page);
    }
    // Each of the three cases gives a different message. A query with no words, such as " , ",
    // clears the label. A query with words but no pages shows "nothing found". Three pages found
    // show "Найдено страниц: 3".
    if (HelpGuide::queryWords(query).isEmpty())
        ResultCount->clear();
    else if (found.isEmpty())
        ResultCount->setText(u"Ничего не найдено"_s);
    else
        ResultCount->setText(u"Найдено страниц: "_s + QString::number(found.size()));
}

void THelpWindow::pageChanged(const QUrl& url) {
    const QString title = Guide().pageTitle(url);
    // A page the guide does not list has an empty title and leaves the plain window title.
    setWindowTitle(title.isEmpty() ? u"Справка"_s : u"Справка: "_s + title);

    // The contents follow the page, whichever way it was reached.
    const QSignalBlocker block(Contents);
    // An exact match, anchor included, wins and stops the loop. Otherwise the first item for the
    // page without its anchor is used. For "x.html#c" with items x.html and x.html#a, that is
    // x.html. With no match at all, the current item is cleared.
    QTreeWidgetItem* best = nullptr;
    for (QTreeWidgetItemIterator it(Contents); *it; ++it) {
        const QUrl itemUrl = (*it)->data(0, UrlRole).toUrl();
        if (itemUrl == url) {
            best = *it;
            break;
        }
        if (!best && itemUrl == WithoutAnchor(url)) best = *it;
    }
    Contents->setCurrentItem(best);
    markWords();
}

// Highlights every match of every search word as extra selections, which leave the document
// unchanged, and scrolls to the earliest match. With no words, the empty list removes any earlier
// highlights and the cursor stays where it is.
void THelpWindow::markWords() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setBackground(QColor(255, 230, 120));
    QTextDocument* doc = Page->document();
    QTextCursor first;
    for (const QString& word : m_words) {
        const QRegularExpression pattern = WordPattern(word);
        // Each find starts after the previous match, so every occurrence is collected once.
        for (QTextCursor c = doc->find(pattern); !c.isNull(); c = doc->find(pattern, c)) {
            marks.append({c, format});
            // The words are searched one after another, so the earliest match has to be chosen
            // across all of them.
            if (first.isNull() || c.position() < first.position()) first = c;
        }
    }
    Page->setExtraSelections(marks);
    if (!first.isNull()) {
        // The cursor is placed at the start of the match without a selection, so the text stays
        // unselected and only the highlight shows.
        QTextCursor at(doc);
        at.setPosition(first.selectionStart());
        Page->setTextCursor(at);
        Page->ensureCursorVisible();
    }
}

void ShowHelp(const QString& topic) {
    THelpWindow* window = s_guideWindow;
    if (!window) {
        // Only a window used on its own, without the main window, gets here.
        window = new THelpWindow;
        // This window also becomes s_guideWindow through its constructor. When it is closed and
        // deleted, its destructor clears the pointer, so the next call makes a fresh window.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showTopic(topic);
}

void AddHelpKey(QWidget* window, const QString& topic) {
    auto* key = new QAction(window);
    // With WindowShortcut as the context, the key works while any control of the window has focus.
    // The topic is captured by value, and the action is owned by the window.
    key->setShortcut(QKeySequence::HelpContents);
    key->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(key, &QAction::triggered, window, [topic] { ShowHelp(topic); });
    window->addAction(key);
}
