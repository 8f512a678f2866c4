#pragma once

#include <QList>
#include <QWidget>

class AllTestListProveder;
class MenueProveder;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class TestSeriesProveder;

// The sections of the current area or sectional series as cards, each with
// its number of tests; a card hands over to the test list page with that
// section's tests. Loads nothing itself.
class TestScreen final : public QWidget
{
    Q_OBJECT
public:
    TestScreen(TestSeriesProveder& series, AllTestListProveder& lists, MenueProveder& menu,
               QWidget* parent = nullptr);
    ~TestScreen() override;

    QString title() const;
    QList<QAbstractButton*> cards() const { return m_cards; }

private:
    void refresh();

    TestSeriesProveder& m_series;
    AllTestListProveder& m_lists;
    MenueProveder& m_menu;
    QLabel* m_title;
    QVBoxLayout* m_list;
    QList<QAbstractButton*> m_cards;
};
