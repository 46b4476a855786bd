#include "editor/helpguide.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString GuideFolder = u"qrc:/help/ru/"_s;

QString Normalised(const QString& text) {
    QString s = text.toLower();
    s.replace(u'ё', u'е');
    return s;
}

QByteArray ReadResource(const QUrl& url) {
    QFile file(u':' + url.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QUrl PageOf(QUrl url) {
    url.setFragment({});
    return url;
}

// A Russian word changes its ending with its case and number ("лестница",
// "лестницы", "лестнице"): a long word is looked for without its final
// vowels, so that any of its forms is found.
QString Stem(QString word) {
    static const QString endings = u"аеиоуыэюяйь"_s;
    for (int i = 0; i < 2 && word.size() > 4 && endings.contains(word.back()); ++i)
        word.chop(1);
    return word;
}

} // namespace

QUrl HelpGuide::contentsUrl() {
    return QUrl(GuideFolder + u"index.html"_s);
}

HelpGuide::HelpGuide() {
    // toc.xml: <topic id="" title="" page=""> elements, nested one level for
    // the parts of a page.
    QXmlStreamReader xml(ReadResource(QUrl(GuideFolder + u"toc.xml"_s)));
    int depth = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"topic"_s) {
            ++depth;
            const auto a = xml.attributes();
            m_topics.push_back({a.value(u"id"_s).toString(), a.value(u"title"_s).toString(),
                                QUrl(GuideFolder + a.value(u"page"_s).toString()), depth});
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"topic"_s) {
            --depth;
        }
    }

    for (const HelpTopic& t : m_topics)
        if (const QUrl page = PageOf(t.url); !m_pages.contains(page)) m_pages.append(page);
}

// The pages are read when first needed, so that making the help window
// costs the program's start nothing noticeable.
const std::vector<HelpGuide::Page>& HelpGuide::texts() const {
    if (m_texts.empty()) {
        for (const QUrl& page : m_pages) {
            QTextDocument doc;
            doc.setHtml(QString::fromUtf8(ReadResource(page)));
            m_texts.push_back({page, doc.metaInformation(QTextDocument::DocumentTitle),
                               Normalised(doc.toPlainText())});
        }
    }
    return m_texts;
}

QUrl HelpGuide::topicUrl(const QString& id) const {
    for (const HelpTopic& t : m_topics)
        if (t.id == id) return t.url;
    return contentsUrl();
}

QString HelpGuide::pageTitle(const QUrl& page) const {
    const QUrl wanted = PageOf(page);
    for (const Page& p : texts())
        if (p.url == wanted) return p.title;
    return {};
}

QStringList HelpGuide::queryWords(const QString& query) {
    static const QRegularExpression separators(u"[^\\w]+"_s,
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList words = Normalised(query).split(separators, Qt::SkipEmptyParts);
    for (QString& w : words)
        w = Stem(w);
    return words;
}

QList<QUrl> HelpGuide::search(const QString& query) const {
    const QStringList words = queryWords(query);
    QList<QUrl> found;
    if (words.isEmpty()) return found;
    for (const Page& p : texts()) {
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString& w) { return p.text.contains(w); });
        if (all) found.append(p.url);
    }
    return found;
}

const HelpGuide& Guide() {
    static const HelpGuide guide;
    return guide;
}
