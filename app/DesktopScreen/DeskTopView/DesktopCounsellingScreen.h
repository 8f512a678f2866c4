#pragma once

#include <QWidget>

class LectureProveder;
class QGridLayout;
class QStackedLayout;

// The counselling sessions as cards ("Counselling"): a spinner while they
// load, "No data" without any. The page loads nothing itself.
class DesktopCounsellingScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopCounsellingScreen(LectureProveder& lectures, QWidget* parent = nullptr);
    ~DesktopCounsellingScreen() override;

    int cardCount() const { return m_cardCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    LectureProveder& m_lectures;
    QStackedLayout* m_stack;
    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
    int m_cardCount = 0;
    int m_columns = 0;
};
