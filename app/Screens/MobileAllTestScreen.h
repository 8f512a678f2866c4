#pragma once

#include <QWidget>

class AllTestListProveder;
class Navigator;
class ProfileContainer;
class QScrollArea;
class QVBoxLayout;
class SectionChipStrip;
class TestCardFlows;
class TestListView;
class TestSeriesProveder;
class TestTabStrip;

// The mobile shell's "Test" tab: the app bar "Tests" with the account
// avatar, the series tabs, and below them the section chips and the test
// cards (a spinner in their place while the list loads). Each time the shell
// hands the page its tab, the page starts afresh: the signed-in student's
// initials, tabs by the exam, the first tab selected, the first sub-section
// open. Pushed pages return to it as it was.
class MobileAllTestScreen final : public QWidget
{
    Q_OBJECT
public:
    MobileAllTestScreen(AllTestListProveder& lists, TestSeriesProveder& series, Navigator* navigator,
                        QWidget* parent = nullptr);
    ~MobileAllTestScreen() override;

    TestTabStrip* tabs() const { return m_tabs; }
    SectionChipStrip* chips() const { return m_chips; }
    TestListView* list() const { return m_list; }
    TestCardFlows* flows() const { return m_flows; }
    QWidget* avatar() const { return m_avatar; }

protected:
    bool event(QEvent* event) override;

private:
    void startAfresh();
    void refresh();
    void refreshChips();

    AllTestListProveder& m_lists;
    TestSeriesProveder& m_series;
    Navigator* m_navigator;
    TestCardFlows* m_flows;
    QWidget* m_avatar;
    ProfileContainer* m_initials;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
    TestTabStrip* m_tabs = nullptr;
    SectionChipStrip* m_chips = nullptr;
    TestListView* m_list = nullptr;
};
