#pragma once

#include <QFrame>

class MyPrepsProvider;
class QScrollArea;
class QStackedLayout;

// The question table of a My Prep list: the header "REMARK", "QUESTION",
// "BOOKMARK" and one row per question of the shown page, scrolling inside the
// table; a progress indicator in place of the rows while a page loads. The
// scroll position survives refreshes.
class MyPrepQuestionTable final : public QFrame
{
    Q_OBJECT
public:
    explicit MyPrepQuestionTable(QWidget* parent = nullptr);
    ~MyPrepQuestionTable() override;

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
};
