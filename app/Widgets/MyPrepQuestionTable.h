#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class LazyRowList;
class MyPrepsProvider;
class QScrollArea;
class QStackedLayout;

// The question table of a My Prep list: the header "REMARK", "QUESTION",
// "BOOKMARK" and one row per question of the shown page, scrolling inside the
// table (only the rows in view are made); a progress indicator in place of the rows while a page loads. The
// scroll position survives refreshes.
class MyPrepQuestionTable final : public QFrame
{
    Q_OBJECT
public:
    explicit MyPrepQuestionTable(QWidget* parent = nullptr);
    ~MyPrepQuestionTable() override;

    // The panel's height is fixed from the window's and its rows scroll
    // inside it: the hint keeps to that height. (The list's stacked body asks
    // the panel itself, not its layout item; a hint of the rows' height let
    // the body shrink below the panel, which then covered the pager.)
    QSize sizeHint() const override
    {
        return QFrame::sizeHint().expandedTo(minimumSize()).boundedTo(maximumSize());
    }

    void refresh(const MyPrepsProvider& prep);
    QScrollArea* rows() const { return m_scroll; }

    // The remark colour of a row: grey unanswered, green right, red wrong.
    static QColor remarkColour(bool answered, bool right);

Q_SIGNALS:
    void bookmarkToggled(int row);
    void questionOpened(int row);

private:
    QWidget* buildRow(const MyPrepsProvider& prep, int row, QWidget* parent);

    QStackedLayout* m_stack;
    QScrollArea* m_scroll;
    LazyRowList* m_rows;
    // Where the rows stood when they went for a page on its way: the page
    // that comes shows at the same place.
    std::optional<int> m_heldOffset;
    // What each row made shows: a change elsewhere (the dialog's answer) makes
    // no row anew, so the row's arrow that opened the dialog is still there
    // to take the focus back.
    struct Shown
    {
        std::optional<int> questionId;
        std::optional<int> isSaved;
        bool answered = false;
        bool right = false;
        QString question;
        bool operator==(const Shown&) const = default;
    };
    std::optional<QList<Shown>> m_shown;
};
