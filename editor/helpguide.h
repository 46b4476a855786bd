#pragma once
// The program's guide as data: its topics (from the contents file built into
// the program with the pages), the pages' titles and texts, and a full-text
// search over all pages. The help window shows what this finds.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

struct HelpTopic {
    QString id;    // what windows ask for, e.g. "calculation"
    QString title; // shown in the contents
    QUrl url;      // page, with an anchor for a part of a page
    int level = 0; // 0 for a page, 1 for a part of it
};

class HelpGuide {
public:
    // Reads the contents of the built-in guide; its pages are read at the
    // first search or title asked for.
    HelpGuide();

    const std::vector<HelpTopic>& topics() const { return m_topics; }
    // The topic's page; the contents page for an unknown id.
    QUrl topicUrl(const QString& id) const;
    // Every page of the guide once, in contents order, without anchors.
    const QList<QUrl>& pages() const { return m_pages; }
    QString pageTitle(const QUrl& page) const;
    // Pages whose text holds every word of `query` (see queryWords()), in
    // contents order; none for a query without words.
    QList<QUrl> search(const QString& query) const;

    // The words of a query as search() looks for them: lower case, ё as е,
    // and long words without their final vowels, so that other forms of a
    // word match too.
    static QStringList queryWords(const QString& query);

    static QUrl contentsUrl();

private:
    struct Page {
        QUrl url;
        QString title;
        QString text; // plain text, normalised for the search
    };
    const std::vector<Page>& texts() const;

    std::vector<HelpTopic> m_topics;
    QList<QUrl> m_pages;
    mutable std::vector<Page> m_texts;
};

// The one guide of the program, read at its first use.
const HelpGuide& Guide();
