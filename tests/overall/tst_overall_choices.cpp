// The overall analysis page's choices: what goes on the wire for each, what
// the mobile chips keep, a failed A/B/C load, and the ways back.
#include <QDialog>

#include "Kit/FocusRing.h"
#include "Navigation/AppNavigator.h"
#include "OverallPageFixture.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "State/StateRegistry.h"

class OverallChoicesTest : public OverallPageFixture
{
    Q_OBJECT

    // A page of the form in the active window, settled on its rows, with the
    // focus ring (Enter taps the control with the focus); null where it is not.
    OverallAnalysisPage* showForKeys(bool desktop)
    {
        FocusRing::install();
        OverallAnalysisPage* page = show(desktop);
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page) || !load())
            return nullptr;
        return page;
    }

    // Each form, with a key that taps.
    static void formsAndKeys()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop, Space") << true << int(Qt::Key_Space);
        QTest::newRow("mobile, Return") << false << int(Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void desktopChoicesOnTheWire()
    {
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        QCOMPARE(chosenChip(page, "dashboardChips"), QStringLiteral("Overall"));
        auto* range = page->findChild<QComboBox*>(QStringLiteral("rangeDropdown"));
        QCOMPARE(range->currentIndex(), -1);
        QCOMPARE(range->placeholderText(), QStringLiteral("Select"));
        shoot(page, QStringLiteral("overall_dashboard_desktop"));

        // A section chip loads that section alone.
        chip(page, QStringLiteral("Data Interpretation and Logical Reasoning"))->click();
        QVERIFY(settled());
        page->rebuildNow();
        QCOMPARE(lastFields("/analysis_new"), (QStringList{"student_id=101", "category_id=1", "device_id=DEV-1",
                                                           "api_token=demo-token-101", "section_id=12"}));
        QCOMPARE(chosenChip(page, "dashboardChips"), QStringLiteral("Data Interpretation and Logical Reasoning"));

        // A range reloads the section of the last load, and stays chosen.
        choose(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown")), 0);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "section_id"), QStringLiteral("12"));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("5"));

        // A later visit: a new page, the range still chosen and still sent.
        page = show(true);
        QVERIFY(load());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("5"));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown"))->currentText(),
                 QStringLiteral("Last 5 Mocks"));
        QCOMPARE(analysis().examStats().size(), 5);
        choose(page->findChild<QComboBox*>(QStringLiteral("rangeDropdown")), 1);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "atype"), QStringLiteral("10"));
        QCOMPARE(analysis().examStats().size(), 10);
        QCOMPARE(analysis().allExams().size(), 10);

        // The A/B/C view: the whole set first, then a test, then a section for that test.
        page->rebuildNow();
        page->openAbc();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(1));
        QCOMPARE(lastFields("/abc_analysis_new"),
                 (QStringList{"student_id=101", "category_id=1", "api_token=demo-token-101"}));
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Abc);
        auto* tests = page->findChild<QComboBox*>(QStringLiteral("testDropdown"));
        QCOMPARE(tests->count(), 10);
        const int third = tests->itemData(2).toInt();
        choose(tests, 2); // the page rebuilds: tests goes
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(2));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "exam_id"), QString::number(third));
        page->rebuildNow();
        chip(page, QStringLiteral("Quantitative Ability"))->click();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(3));
        const auto both = m_service->lastRequestTo("/abc_analysis_new");
        QCOMPARE(fieldValue(both, "exam_id"), QString::number(*page->abcTestId()));
        QCOMPARE(fieldValue(both, "section_id"), QStringLiteral("13"));
        QCOMPARE(analysis().sectionId(), 13);
        QTRY_VERIFY(analysis().abcAnalysis().sectionId == std::optional<nlohmann::ordered_json>(13));
        page->rebuildNow();
        QCOMPARE(chosenChip(page, "abcChips"), QStringLiteral("Quantitative Ability"));
        QCOMPARE(page->findChildren<CustomCard2*>().size(), 3);
        shoot(page, QStringLiteral("overall_abc_desktop"));

        // "Overall" clears the section and the test.
        chip(page, QStringLiteral("Overall"))->click();
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(4));
        QCOMPARE(lastFields("/abc_analysis_new"),
                 (QStringList{"student_id=101", "category_id=1", "api_token=demo-token-101"}));
        page->rebuildNow();
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("testDropdown"))->currentIndex(), -1);

        // Back to the dashboard: all sections, no test, and the range.
        page->leaveAbc();
        QVERIFY(settled());
        QCOMPARE(lastFields("/analysis_new"), (QStringList{"student_id=101", "category_id=1", "device_id=DEV-1",
                                                           "api_token=demo-token-101", "atype=10"}));
    }

    void mobileKeepsTestForSectionChips()
    {
        OverallAnalysisPage* page = show(false);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        QVERIFY(page->findChild<QScrollArea*>(QStringLiteral("chartStrip")));
        shoot(page, QStringLiteral("overall_dashboard_mobile"));
        page->openAbc();
        page->rebuildNow();
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("abcButton")));
        choose(page->findChild<QComboBox*>(QStringLiteral("testDropdown")), 1);
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(2));
        QTRY_VERIFY(analysis().abcAnalysis().examId == std::optional<QString>(QStringLiteral("1552")));
        page->rebuildNow();
        QCOMPARE(page->findChildren<CustomCard3*>().size(), 3);
        QCOMPARE(page->findChildren<CustomCard3*>().first()->width(), 250);
        shoot(page, QStringLiteral("overall_abc_mobile"));

        page->leaveAbc();
        QVERIFY(settled());
        QCOMPARE(page->abcTestId(), std::optional<int>(1552));
        page->rebuildNow();
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "section_id"), QStringLiteral("11"));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "exam_id"), QStringLiteral("1552"));
        QVERIFY(load());
        chip(page, QStringLiteral("Overall"))->click();
        QVERIFY(settled());
        page->rebuildNow();
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "exam_id"), QStringLiteral("<absent>"));
    }

    // A section chip chosen by keys: the page goes through its loading face
    // and builds its strip again, and the focus is on the chosen chip, where
    // Tab goes on from.
    void chipChosenByKeysKeepsTheFocus_data() { formsAndKeys(); }
    void chipChosenByKeysKeepsTheFocus()
    {
        QFETCH(bool, desktop);
        QFETCH(int, key);
        OverallAnalysisPage* page = showForKeys(desktop);
        QVERIFY(page);
        const QString section = QStringLiteral("Quantitative Ability");
        QPushButton* pressed = chip(page, section);
        QVERIFY(pressed);
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key(key));
        QTRY_COMPARE(fieldValue(m_service->lastRequestTo("/analysis_new"), "section_id"), QStringLiteral("13"));
        QVERIFY(settled());
        const auto focusedChip = [] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); };
        QTRY_VERIFY(focusedChip() && focusedChip()->objectName() == QLatin1String("chosenChip"));
        QCOMPARE(focusedChip()->text(), section);
        QVERIFY(page->isAncestorOf(focusedChip()));
    }

    void abcLoadLeavesTheControlsStanding_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    // The A/B/C topics arriving change only what is under the chips: the
    // test dropdown and the strip the student may be using stay as they
    // are (an open dropdown stays open, the focus stays on its chip), while
    // a choice still builds them for what it chose.
    void abcLoadLeavesTheControlsStanding()
    {
        QFETCH(bool, desktop);
        OverallAnalysisPage* page = showForKeys(desktop);
        QVERIFY(page);
        m_service->holdRoute("/abc_analysis_new", "topics");
        page->openAbc();
        QTRY_VERIFY(page->findChild<BusyIndicator*>());
        const QPointer<QComboBox> tests = page->findChild<QComboBox*>(QStringLiteral("testDropdown"));
        const QPointer<QScrollArea> strip = page->findChild<QScrollArea*>(QStringLiteral("abcChips"));
        QVERIFY(tests && strip);
        const QPointer<QPushButton> overall = strip->findChild<QPushButton*>(QStringLiteral("chosenChip"));
        QVERIFY(overall);
        overall->setFocus(Qt::TabFocusReason);
        m_service->openGate("topics");
        QTRY_VERIFY(!analysis().abcLoading() &&
                    page->findChildren<QWidget*>(QStringLiteral("topicCard")).size() == 4);
        QVERIFY(!page->findChild<BusyIndicator*>());
        QVERIFY(tests && strip && overall);
        QCOMPARE(QApplication::focusWidget(), overall.data());
        QCOMPARE(page->findChildren<QScrollArea*>(QStringLiteral("topicList")).size(), 7);

        // A chip chosen: the strip is built again with that chip chosen.
        chip(page, QStringLiteral("Quantitative Ability"))->click();
        QTRY_VERIFY(!strip);
        QTRY_VERIFY(!analysis().abcLoading() &&
                    page->findChildren<QWidget*>(QStringLiteral("topicCard")).size() == 4);
        QCOMPARE(chosenChip(page, "abcChips"), QStringLiteral("Quantitative Ability"));
    }

    void abcOpensByKeys_data() { formsAndKeys(); }
    // "ABC Analysis" is a stop for Tab, with the ring (on the desktop right
    // after the chips beside it), and Enter or Space opens the A/B/C view.
    void abcOpensByKeys()
    {
        QFETCH(bool, desktop);
        QFETCH(int, key);
        OverallAnalysisPage* page = showForKeys(desktop);
        QVERIFY(page);
        auto* abc = page->findChild<QWidget*>(QStringLiteral("abcButton"));
        QVERIFY(abc);
        QTRY_VERIFY(abc->isVisible());
        chip(page, QStringLiteral("Overall"))->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && QApplication::focusWidget() != abc; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), abc);
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), abc);
        if (desktop) {
            QTest::keyClick(abc, Qt::Key_Backtab);
            QCOMPARE(qobject_cast<QPushButton*>(QApplication::focusWidget())->text(),
                     QStringLiteral("Quantitative Ability"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), abc);
        }
        QTest::keyClick(abc, Qt::Key(key));
        QTRY_VERIFY(!m_service->requestsTo("/abc_analysis_new").empty());
        QVERIFY(settled());
        // The keys go on at the view's chosen chip, with the ring.
        const auto focused = [] { return QApplication::focusWidget(); };
        QTRY_VERIFY(focused() && focused()->objectName() == QLatin1String("chosenChip") &&
                    page->findChild<QScrollArea*>(QStringLiteral("abcChips"))->isAncestorOf(focused()));
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), focused());

        if (desktop) {
            // A category's picture opens its explanation; Esc closes it, the
            // focus back on the picture.
            QWidget* picture = nullptr;
            QTRY_VERIFY((picture = page->findChild<QWidget*>(QStringLiteral("categoryPicture"))) &&
                        picture->isVisible());
            for (int i = 0; i < 40 && focused() != picture; ++i)
                QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), picture);
            QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), picture);
            QTest::keyClick(picture, Qt::Key(key));
            QDialog* explanation = nullptr;
            QTRY_VERIFY((explanation = page->window()->findChild<QDialog*>()) && explanation->isVisible());
            QTest::keyClick(explanation, Qt::Key_Escape);
            QTRY_VERIFY(!page->window()->findChild<QDialog*>() ||
                        !page->window()->findChild<QDialog*>()->isVisible());
            QTRY_COMPARE(focused(), picture);
            // The test platform leaves no window active once the closed
            // dialog is deleted, where a window manager gives it back.
            QTRY_VERIFY(!page->window()->findChild<QDialog*>());
            page->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(page));
        }

        // Left by its back arrow from the keys: "ABC Analysis" has them again.
        QWidget* back = nullptr;
        for (QWidget* widget : page->findChildren<QWidget*>(QStringLiteral("backButton")))
            if (widget->isVisible())
                back = widget;
        QVERIFY(back);
        for (int i = 0; i < 40 && focused() != back; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), back);
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), back);
        QTest::keyClick(back, Qt::Key(key));
        QVERIFY(settled());
        QTRY_VERIFY(focused() && focused()->objectName() == QLatin1String("abcButton"));
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), focused());
    }

    void failedAbcSaysSoAndRetries_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    // A chip whose topics cannot load shows that, with a retry, and none of
    // the earlier choice's topics.
    void failedAbcSaysSoAndRetries()
    {
        QFETCH(bool, desktop);
        OverallAnalysisPage* page = show(desktop);
        QVERIFY(load());
        page->openAbc();
        page->rebuildNow();
        choose(page->findChild<QComboBox*>(QStringLiteral("testDropdown")), 1);
        QVERIFY(settled());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
        devserver::ScriptedReply refused;
        refused.status = 500;
        refused.body = "not json";
        m_service->script("/abc_analysis_new", refused);
        chip(page, QStringLiteral("Verbal Ability and Reading Comprehension"))->click();
        QTRY_VERIFY(analysis().abcFailed());
        page->rebuildNow();
        auto* failure = page->findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        shoot(page, desktop ? QStringLiteral("overall_abc_failed_desktop")
                            : QStringLiteral("overall_abc_failed_mobile"));
        m_service->clearScripts();
        m_service->holdRoute("/abc_analysis_new", "retry");
        const std::size_t before = sent("/abc_analysis_new").size();
        failure->findChild<QPushButton*>()->click();
        QTRY_VERIFY(sent("/abc_analysis_new").size() > before);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"), QStringLiteral("11"));
        // While the topics are on their way the page shows none of another choice's.
        QVERIFY(analysis().abcLoading());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
        QVERIFY(page->findChildren<CustomCard3*>().isEmpty());
        QVERIFY(page->findChild<BusyIndicator*>());
        m_service->openGate("retry");
        QTRY_VERIFY(!analysis().abcLoading());
        QVERIFY(!analysis().abcFailed());
        page->rebuildNow();
        QVERIFY(!page->findChild<LoadFailurePanel*>());
    }

    void desktopBackGoesHome()
    {
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        state<MenueProveder>().updateScreen(QStringLiteral("Analysis"));
        page->goHome();
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        QVERIFY(!state<MenueProveder>().selectedMenu().has_value());
    }

    // The back arrow returns to the shell on the page stack, on its Home
    // tab, instead of stacking a new shell over it.
    void mobileBackReturnsToShell()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        MobileTabPages::registerPage(QStringLiteral("AnalyzeScreen"), [this] {
            return new AnalyzeScreen(analysis(), menu(), StateRegistry::instance().navigator());
        });
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new PageNavigator(&root);
        layout->addWidget(pages);
        root.resize(400, 820);
        root.show();
        // The shell's navigator over this stack: the page asks it for the shell.
        AppNavigator navigator(pages);
        auto* shell = new MyBottomBarPage(state<LectureProveder>(), state<AllTestListProveder>(),
                                          state<AllAnalysisProvider>(), state<MyPrepsProvider>(), 3);
        pages->push(shell);
        QTRY_VERIFY(shell->isVisible());
        QVERIFY(settled());
        auto* page = qobject_cast<OverallAnalysisPage*>(shell->shownPage());
        QVERIFY(page);
        StateRegistry::instance().setNavigator(&m_navigator);
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Dashboard);
        shoot(&root, QStringLiteral("overall_tab_mobile"));
        page->goHome();
        QCOMPARE(pages->count(), 1);
        QCOMPARE(shell->selectedIndex(), 0);
        QVERIFY(m_navigator.pageNames().isEmpty());
    }
};

QTEST_MAIN(OverallChoicesTest)
#include "tst_overall_choices.moc"
