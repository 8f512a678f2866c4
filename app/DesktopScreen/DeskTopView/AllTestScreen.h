#pragma once

#include <QWidget>

class AllTestListProveder;
class MenueProveder;
class SectionChipStrip;
class TestCardFlows;
class TestListView;
class TestSeriesProveder;
class TestTabStrip;
class QAbstractButton;

// "Pick your mock test": the desktop shell's page for "Test". The tests of
// the chosen exam by series (tabs), by section (chips) and, for area tests,
// by sub-section, each a card with its Start, Resume, Review test or Analyse.
// It loads nothing itself: it shows what the catalogue's state objects hold.
class AllTestScreen final : public QWidget
{
    Q_OBJECT
public:
    AllTestScreen(AllTestListProveder& lists, TestSeriesProveder& series, MenueProveder& menu,
                  QWidget* parent = nullptr);
    ~AllTestScreen() override;

    TestTabStrip* tabs() const { return m_tabs; }
    SectionChipStrip* chips() const { return m_chips; }
    TestListView* list() const { return m_list; }
    TestCardFlows* flows() const { return m_flows; }
    QAbstractButton* backButton() const { return m_back; }

private:
    void refresh();
    void refreshChips();
    void back();

    AllTestListProveder& m_lists;
    TestSeriesProveder& m_series;
    MenueProveder& m_menu;
    TestCardFlows* m_flows;
    QAbstractButton* m_back;
    TestTabStrip* m_tabs;
    SectionChipStrip* m_chips;
    TestListView* m_list;
};
