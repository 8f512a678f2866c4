#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AllTestListProveder;
class LectureProveder;
class MenueProveder;
class Navigator;
class QScrollArea;
class QVBoxLayout;
class SingleTestAnalysisProveder;

// The analysis of one finished test: the scorecard and leaderboard, the
// sectional view with its charts and question table, and the A/B/C view. The
// desktop form shows inside the desktop shell; the mobile form is a full page.
// Everything shown comes from SingleTestAnalysisProveder; the page keeps only
// its chip choice of the A/B/C view and its scroll position.
class SingleTestAnalyze final : public QWidget
{
    Q_OBJECT
public:
    // fromSubmit is 1 when the test's submit opened the page, else 0.
    SingleTestAnalyze(SingleTestAnalysisProveder& analysis, AllTestListProveder& lists, LectureProveder& lectures,
                      MenueProveder& menu, Navigator* navigator, int fromSubmit = 0, QWidget* parent = nullptr);
    ~SingleTestAnalyze() override;

    int fromSubmit() const { return m_fromSubmit; }
    // The A/B/C chip: 0 for "Overall", else a section id; none until the
    // A/B/C view is first opened.
    std::optional<int> selectedSubject() const { return m_selectedSubject; }
    bool pageLoading() const { return m_pageLoading; }
    bool isDesktopForm() const { return m_desktop; }

    // What the controls ask for.
    void chooseScorecard();
    void chooseSectional();
    void chooseAbc();
    void leaveAbc();
    void chooseAbcSubject(int sectionId);
    // The sectional chips: none is "Overall", else a row of sectionWiseStats.
    void chooseSection(std::optional<int> row);
    void toggleMode();
    // The pager: shows page n, loading it. A click while a page is on its way
    // does nothing.
    void requestPage(int page);
    // The question page the pager last asked for when it did not come (the
    // page on show stays loaded); 0 once another page or section is shown.
    int failedPage() const;
    // "Retry" of a failed scorecard (every opening load again) and of a failed
    // first question page of the section on show.
    void retryScorecard();
    void retryQuestions();
    void retryDifficulty();
    void toggleBookmark(int row);
    void openQuestion(int row);
    // The page's back arrow (both forms) and the system back action (mobile).
    void goBack();
    bool systemBack();

    // The figure cards' width for a window width: W/5.6 from 1160, W/3.5
    // from 700, else W/2.4.
    static int cardWidth(int windowWidth);
    // The width the page's content has: the page less its margins and the
    // scroll bar.
    int contentWidth() const;
    // Rebuilds the whole page now instead of on the next turn of the event
    // loop (tests); a change of the analysis rebuilds only the parts whose
    // figures changed.
    void rebuildNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // After a lecture topic test: back to the topic list, or the Learn tab of
    // the shell, already on the page stack; false when neither is there.
    bool returnToLearnPage();
    void scheduleRebuild();
    void rebuild();
    // One part of the view on show (the leaderboard, the chart, ...): key
    // names what it shows, so a change elsewhere leaves it as it is. Lists
    // the key names by their address are held, so no other list takes that
    // address while the part shows.
    struct Part
    {
        QString key;
        std::vector<std::shared_ptr<const void>> held = {};
        std::function<QWidget*(QWidget* parent)> build = {};
    };
    struct ShownPart
    {
        QString key;
        std::vector<std::shared_ptr<const void>> held;
        QPointer<QWidget> slot;
    };
    // What the page around the parts shows: its form, width, view and header.
    QString frameKey() const;
    std::vector<Part> contentParts();
    // The content box of every part, each in a slot of its own.
    QWidget* buildParts();
    // Rebuilds the parts whose key changed, in their slots; false when the
    // page on show has other parts.
    bool updateParts();
    void fillSlot(QWidget* slot, Part& part);
    // Puts the page and the question rows back where the student had them
    // once the rebuilt parts are laid out.
    void restoreScrolls(int scrolled, QPoint tableScrolled);
    QWidget* buildHeader();
    QWidget* buildTabs();
    QWidget* buildAbcView();
    QWidget* buildAbcChips();
    int windowWidth() const;
    int windowHeight() const;

    SingleTestAnalysisProveder& m_analysis;
    AllTestListProveder& m_lists;
    LectureProveder& m_lectures;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    int m_fromSubmit;
    bool m_desktop = true;
    std::optional<int> m_selectedSubject;
    bool m_pageLoading = false;
    quint64 m_pageRequest = 0;
    int m_failedPage = 0;
    quint64 m_failedOverPage = 0; // the question page generation that failure stands over
    bool m_rebuildPending = false;
    // Where the focus goes back to once a section chip chosen by keys has
    // its strip built again: the strip's scroll and the chip's name.
    struct ChipFocus
    {
        int scrolled = 0;
        QString text;
    };
    std::optional<ChipFocus> m_chipFocus;
    int m_builtWidth = 0;
    QVBoxLayout* m_root;
    QScrollArea* m_scroll = nullptr;
    // Where the student scrolled the page. A rebuild while a page of rows
    // loads is shorter and clamps the bar; the next one goes back here.
    int m_keptScroll = 0;
    bool m_restoringScroll = false;
    // The question page whose rows were on show at the last rebuild.
    quint64 m_shownQuestionPage = 0;
    // Where the question table is to be put back once its new rows are laid
    // out; a rebuild before that keeps it instead of the fresh rows' top.
    std::optional<QPoint> m_pendingTableScroll;
    int m_chipScroll = 0;
    // What the charts showed at the last rebuild.
    QString m_shownCharts;
    // The frame and the parts built last.
    QString m_shownFrame;
    std::vector<ShownPart> m_shownParts;
    // Each visit to the A/B/C view is built whole.
    quint64 m_abcBuilds = 0;
};
