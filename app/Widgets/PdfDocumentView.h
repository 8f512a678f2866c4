#pragma once

#include <QPointer>
#include <QWidget>

class BusyIndicator;
class PdfViewControl;
class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;

// A PDF from the media storage with the in-document search: downloads the
// document, shows it, and keeps the search state (caption "2/9" while there
// are matches, the title otherwise). With a floating tool bar the controls
// sit over the document's top left corner; without one a page builds its own
// bar from the same operations.
class PdfDocumentView final : public QWidget
{
    Q_OBJECT
public:
    enum class Toolbar { Floating, None };

    explicit PdfDocumentView(Toolbar toolbar, QWidget* parent = nullptr);
    ~PdfDocumentView() override;

    // Loads the document at url (http or https); title is the caption while
    // no search has matches.
    void open(const QString& url, const QString& title);

    QString caption() const;
    bool hasMatches() const;
    // The text of the search dialog's field, kept between its openings.
    QString searchText() const { return m_searchText; }

    // Opens the modal "Search" dialog: "Yes" searches for its text, "No"
    // changes nothing.
    void openSearchDialog();
    void search(const QString& text);
    void clearSearch();
    void nextMatch();
    void previousMatch();

    // The document's state: loading, shown, or failed with a message.
    bool isLoading() const;
    QString failure() const;

Q_SIGNALS:
    void backRequested();
    // The caption or the matches changed.
    void searchChanged();
    // The document is shown, or could not be.
    void documentSettled();

private:
    void showFailure(const QString& message);
    void refreshToolbar();

    QString m_title;
    QString m_searchText;
    QString m_failure;
    quint64 m_generation = 0;
    QStackedLayout* m_stack;
    BusyIndicator* m_busy;
    QLabel* m_message;
    QWidget* m_viewer = nullptr;
    PdfViewControl* m_control = nullptr;
    QWidget* m_toolbar = nullptr;
    QLabel* m_caption = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
