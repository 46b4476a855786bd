#pragma once
// The help window: the guide's contents, the page, back and forward, and a
// search over all pages. One window serves the whole program; it is not
// modal, so the engineer can read while working.

#include <QStringList>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // The first help window made becomes the one ShowHelp() uses.
    explicit THelpWindow(QWidget* parent = nullptr);
    ~THelpWindow() override;

    // Shows the window in front at the page of `topic` (an id of the guide's
    // contents); an unknown id shows the contents page.
    void showTopic(const QString& topic);
    // Lists the pages that hold every word of `query` and marks the words in
    // the pages opened from the list.
    void search(const QString& query);
    QUrl source() const;

    QTextBrowser* Page = nullptr;
    QTabWidget* Tabs = nullptr;
    QTreeWidget* Contents = nullptr;
    QLineEdit* SearchField = nullptr;
    QListWidget* Results = nullptr;
    QLabel* ResultCount = nullptr;
    QAction* Back = nullptr;
    QAction* Forward = nullptr;
    QAction* Home = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open(const QUrl& url);
    void pageChanged(const QUrl& url);
    void markWords();

    QStringList m_words; // search words marked in the pages opened from the results
};

// Opens the guide at `topic`. Windows and dialogs call it with their own
// topic id (see help/ru/toc.xml), the main window with "contents".
void ShowHelp(const QString& topic);

// F1 in `window` (and in its controls) opens the guide at `topic`.
void AddHelpKey(QWidget* window, const QString& topic);
