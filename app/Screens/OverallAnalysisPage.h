#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class AllAnalysisProvider;
class MenueProveder;
class Navigator;
class QScrollArea;
class QVBoxLayout;

// The overall analysis across the student's full mocks, in either form: a
// spinner while the rows load, the gate notice below five tests, else the
// dashboard (range, section chips, the chart) or the A/B/C view. Everything
// shown comes from AllAnalysisProvider; the page keeps only its choices and
// the scroll positions of its strips. It starts no load when it opens.
class OverallAnalysisPage : public QWidget
{
    Q_OBJECT
public:
    ~OverallAnalysisPage() override;

    enum class Face { Loading, Failed, Gate, Dashboard, Abc };
    Face face() const;
    bool isDesktopForm() const { return m_desktop; }

    // "Overall", the name of the dashboard section chip last chosen, or "ABCAnalysis".
    const QString& selectedTab() const { return m_selectedTab; }
    // The A/B/C view's test (none: the hint).
    const std::optional<int>& abcTestId() const { return m_abcTestId; }

    // What the controls ask for.
    void chooseRange(const QString& range);
    void chooseOverall();
    // A dashboard section chip, by its row in the sections.
    void chooseSection(int row);
    void openAbc();
    void leaveAbc();
    void chooseTest(int testId);
    void chooseAbcOverall();
    // An A/B/C section chip, by its row in the sections.
    void chooseAbcSection(int row);
    // The back arrow outside the A/B/C view: to the home page.
    void goHome();

    // Rebuilds now instead of on the next turn of the event loop (tests).
    void rebuildNow();

protected:
    OverallAnalysisPage(AllAnalysisProvider& analysis, MenueProveder& menu, Navigator* navigator, bool desktop,
                        const QString& objectName, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void focusChosenChip();
    void focusAbcButton();
    // Whether the focus is now on a control outside the page (where the
    // student went on from the keys).
    bool focusWentElsewhere() const;
    QWidget* buildHeader(const QString& title, QWidget* trailing, bool back);
    QWidget* buildMobileBar();
    QWidget* buildFailure();
    QWidget* buildGate();
    QWidget* buildDashboard(QWidget* viewport);
    QWidget* buildAbcView(QWidget* viewport);
    // What the A/B/C view shows under its chips: the spinner, the failure or
    // the topics of the load.
    void fillAbcContent();
    QWidget* buildDashboardChips(QWidget* parent);
    QWidget* buildAbcChips(QWidget* parent);
    // The page's scroll area, filled with what content makes in its view.
    QWidget* wrapScrolling(const std::function<QWidget*(QWidget* viewport)>& content);
    // What the A/B/C view's header, test dropdown and chips show: while it
    // stays the same, a load's progress changes only what is under them.
    struct AbcFrame
    {
        int width = 0;
        std::optional<int> test;
        std::optional<int> section;
        QList<std::pair<int, QString>> tests;
        QList<std::pair<int, QString>> sections;
        bool operator==(const AbcFrame&) const = default;
    };
    AbcFrame abcFrame() const;
    int windowWidth() const;
    int windowHeight() const;

    AllAnalysisProvider& m_analysis;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    bool m_desktop;
    QString m_selectedTab;
    std::optional<int> m_abcSectionId;
    std::optional<int> m_abcTestId;
    bool m_rebuildPending = false;
    int m_builtWidth = 0;
    QVBoxLayout* m_root;
    QScrollArea* m_scroll = nullptr;
    QScrollArea* m_chipScroll = nullptr;
    // The A/B/C view's panel and the column under its chips, while that
    // view is the one built, and the frame it was built for.
    QPointer<QWidget> m_abcPanel;
    QPointer<QVBoxLayout> m_abcContent;
    AbcFrame m_abcFrame;
    int m_chipPosition = 0;
    // A chip chosen from the keyboard: the chosen chip of the rebuilt strip
    // takes the focus, also after the page went through its loading face.
    bool m_chipHadFocus = false;
    // The A/B/C view opened or left from the keyboard: the keys go on at the
    // view's chosen chip, or back at "ABC Analysis" that opened it.
    bool m_switchedByKeys = false;
};
