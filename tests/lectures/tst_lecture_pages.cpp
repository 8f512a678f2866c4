// The Learn pages on both forms: topic cards and their details, the upcoming
// strip, lists that did not load, the counselling page and the mobile pages.
#include "LecturePagesFixture.h"

#include <QPointer>
#include <QSlider>

#include "DesktopScreen/DeskTopView/DesktopSyllabusTopicDetails.h"

class LecturePagesTest : public LecturePagesFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void cleanupTestCase() { cleanupSuite(); }
    void init() { initEach(); }

    // A topic whose details fail shows its failure and "Retry" in its card,
    // never the rows or the PLAY of the topic opened before.
    void failedTopicDetailsShowRetryInTheCard()
    {
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("TopicList"));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        DesktopLectureScreen page(lectureStates(), *m_materials, *m_resources, &m_navigator);
        page.resize(1100, 680);
        page.show();
        TopicCardList* list = nullptr;
        QTRY_VERIFY((list = page.findChild<TopicCardList*>()) && list->cardCount() == 5);
        list->tapCard(0);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("videoRow")));

        m_service->reply("/topic_data", 200, "not json");
        list->tapCard(1);
        QTRY_VERIFY(lectures.topicDetailsFailed());
        QTRY_VERIFY(page.findChild<LoadFailurePanel*>(QStringLiteral("topicFailure")));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("videoRow")));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("playButton")));
        QTRY_VERIFY(!list->cardAnimating(1));
        QVERIFY(shot(&page, "lectures_topic_failed_desktop"));

        m_service->clearScripts();
        const int topicId = lectures.sectionTopics().at(1).id.value_or(0);
        page.findChild<LoadFailurePanel*>(QStringLiteral("topicFailure"))->retryButton()->click();
        QTRY_VERIFY(!lectures.topicDetailsLoading() && !lectures.topicDetailsFailed());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/topic_data"), "topic_id"), QString::number(topicId));
        QTRY_VERIFY(!page.findChild<LoadFailurePanel*>(QStringLiteral("topicFailure")));
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // A card grows and takes its highlight over 300 ms of the tick source,
    // and gives them back the same way.
    void topicCardAnimatesOnTheTickSource()
    {
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("TopicList"));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        QWidget window;
        window.resize(1100, 680);
        auto* list = new TopicCardList(lectureStates(), &m_navigator, true, &window);
        list->resize(1100, 680);
        window.show();
        QTRY_COMPARE(list->cardCount(), 5);
        QCOMPARE(list->cardDecoration(2), 0.0);
        const int collapsed = list->card(2)->height();

        list->tapCard(2);
        QTRY_VERIFY(list->cardAnimating(2));
        QCOMPARE(list->cardDecoration(2), 0.0);
        ticks.advance(std::chrono::milliseconds(150));
        QVERIFY(list->cardDecoration(2) > 0.2 && list->cardDecoration(2) < 0.8);
        QVERIFY(list->cardAnimating(2));
        ticks.advance(std::chrono::milliseconds(TopicCardList::kAnimationMs));
        QCOMPARE(list->cardDecoration(2), 1.0);
        // The details arrive: the card grows to hold them, on the same clock.
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_COMPARE(list->cardDecoration(2), 1.0);
        ticks.advance(std::chrono::milliseconds(TopicCardList::kAnimationMs + 20));
        QVERIFY(!list->cardAnimating(2));
        QTRY_VERIFY(list->card(2)->height() > collapsed);
        QVERIFY(shot(&window, "lectures_topic_card_expanded"));

        list->tapCard(2);
        QTRY_VERIFY(list->cardAnimating(2));
        QVERIFY(list->cardDecoration(2) > 0.9);
        ticks.advance(std::chrono::milliseconds(TopicCardList::kAnimationMs + 20));
        QCOMPARE(list->cardDecoration(2), 0.0);
        QVERIFY(!list->cardAnimating(2));
        TickSource::install(nullptr);
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // Past 1000 a topic card is a quarter of the window wide (24 % past
    // 1150), as many to a row as fit, each row's free width shared equally
    // around its cards; up to 1000 a card takes the list's width.
    void topicCardsTakeTheirShareOfTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("share");
        QTest::newRow("1280x720") << QSize(1280, 720) << 0.24;
        QTest::newRow("1100x680") << QSize(1100, 680) << 0.25;
        QTest::newRow("1000x700") << QSize(1000, 700) << 0.0;
        QTest::newRow("800x600") << QSize(800, 600) << 0.0;
    }
    void topicCardsTakeTheirShareOfTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(double, share);
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("TopicList"));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = new TopicCardList(lectureStates(), &m_navigator, true);
        column->addWidget(list);
        page.resize(window);
        page.show();
        QTRY_COMPARE(list->cardCount(), 5);
        QWidget* body = list->card(0)->parentWidget();
        // The list's width, once its scroll bar has come or gone.
        const auto listWidth = [body] { return body->width() - 8; };
        const auto expected = [&] { return share > 0 ? int(window.width() * share) : listWidth(); };
        QTRY_COMPARE(list->card(0)->width(), expected());
        QTRY_COMPARE(body->width(),
                     static_cast<QScrollArea*>(list->findChild<QScrollArea*>())->viewport()->width());
        // What is wrong with the cards' widths and rows; empty once laid out.
        const auto faults = [&] {
            QStringList found;
            QMap<int, QList<QRect>> rows;
            for (int i = 0; i < list->cardCount(); ++i) {
                if (list->card(i)->width() != expected())
                    found << QStringLiteral("card %1 is %2 wide").arg(i).arg(list->card(i)->width());
                rows[list->card(i)->y()] << list->card(i)->geometry();
            }
            if (share > 0 && rows.first().size() < 2)
                found << QStringLiteral("one card to the first row");
            for (const QList<QRect>& row : std::as_const(rows)) {
                // As much room before the first card as after the last, and
                // one gap between cards.
                const int before = row.first().left();
                const int after = listWidth() - row.last().right() - 1;
                if (qAbs(before - after) > 1)
                    found << QStringLiteral("%1 before, %2 after").arg(before).arg(after);
                for (int i = 2; i < row.size(); ++i) {
                    if (qAbs((row.at(i).left() - row.at(i - 1).right()) - (row.at(1).left() - row.at(0).right())) >
                        1)
                        found << QStringLiteral("uneven gaps in the row at %1").arg(row.first().top());
                }
            }
            return found;
        };
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        QVERIFY2(TestSupport::cutWidgets(&page).isEmpty(), qPrintable(TestSupport::cutWidgets(&page).join('\n')));
        QVERIFY(shot(
            &page,
            qPrintable(QStringLiteral("lectures_topic_cards_%1").arg(QLatin1String(QTest::currentDataTag())))));
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // The Learn page's strip marks its pages with 30 x 5 bars.
    void upcomingStripMarksPagesWithBars()
    {
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        UpcomingLectures upcoming(lectureStates(), &m_navigator, true);
        upcoming.resize(1000, 260);
        upcoming.show();
        auto* strip = upcoming.findChild<LectureStrip*>();
        QVERIFY(strip);
        QTRY_VERIFY(strip->cardCount() > 0);
        QList<QWidget*> marks;
        for (QWidget* mark : strip->findChild<QWidget*>(QStringLiteral("stripDots"))
                                 ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!mark->isHidden())
                marks << mark;
        }
        QVERIFY(!marks.isEmpty());
        QCOMPARE(marks.size(), strip->dotCount());
        for (QWidget* mark : marks)
            QCOMPARE(mark->size(), QSize(30, 5));
    }

    // The Learn pages' upcoming lectures and syllabus, on both forms: a load
    // that fails says so with a retry, never the empty state of a list that
    // is really empty; the retry loads again.
    // A reply whose rows have nothing to act on (no id, no name), or that is
    // not the list at all, fails as a reply that did not come: no blank tile,
    // card or row with a live control.
    void failedLearnListsSaySo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const auto add = [](const char* name, const char* path, bool desktop, int status, const QByteArray& body) {
            QTest::addRow("%s, %s, %s", name, desktop ? "desktop" : "mobile",
                          qPrintable(QString::fromLatin1(body).left(40)))
                << QString::fromLatin1(path) << desktop << status << body;
        };
        for (const bool desktop : {true, false}) {
            add("upcoming lectures", "/upcoming_lectures", desktop, 500, "unavailable");
            add("upcoming lectures", "/upcoming_lectures", desktop, 200,
                R"({"success": true, "data": [{}, {}], "access": 1, "course_access": true})");
            for (const QByteArray& body :
                 {QByteArray("unavailable"), QByteArray("[{}, {}, {}]"),
                  QByteArray(R"([{"id": null, "section_name": null}])"), QByteArray("{}"), QByteArray("null")})
                add("syllabus", "/exam_sections", desktop, body == "unavailable" ? 500 : 200, body);
            for (const QByteArray& body : {QByteArray("unavailable"), QByteArray("[{}, {}]"),
                                           QByteArray(R"([{"id": 131, "topic_name": "  "}])"), QByteArray("{}")})
                add("topics", "/section_topics", desktop, body == "unavailable" ? 500 : 200, body);
        }
        // One list serves both forms.
        for (const QByteArray& body :
             {QByteArray("unavailable"),
              QByteArray(
                  R"({"success": true, "data": [{}, {}], "access": 1, "course_access": true, "message": ""})"),
              QByteArray(R"({"success": true, "data": null, "access": 1})"), QByteArray("{}")})
            add("previous lectures", "/past_lectures", true, body == "unavailable" ? 500 : 200, body);
    }
    void failedLearnListsSaySo()
    {
        QFETCH(QString, path);
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto& lectures = state<LectureProveder>();
        const bool upcoming = path == QLatin1String("/upcoming_lectures");
        const bool past = path == QLatin1String("/past_lectures");
        const bool topics = path == QLatin1String("/section_topics");
        std::unique_ptr<QWidget> area;
        if (upcoming)
            area = std::make_unique<UpcomingLectures>(lectureStates(), &m_navigator, desktop);
        else if (past)
            area = std::make_unique<PastLectureGroups>(lectureStates(), &m_navigator);
        else if (topics)
            area = std::make_unique<TopicCardList>(lectureStates(), &m_navigator, desktop);
        else
            area = std::make_unique<SectionGrid>(lectures, desktop);
        area->resize(desktop ? 900 : 380, 300);
        area->show();
        const auto load = [&] {
            return upcoming ? lectures.loadUpcomingLecturesData(1)
                   : past   ? lectures.loadPastLecturesData(1)
                   : topics ? lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))
                            : lectures.loadExamSectionsList(1);
        };
        m_service->reply(path.toStdString(), status, body.toStdString());
        QVERIFY(finished(load()));
        QWidget* failed = area->findChild<LoadFailurePanel*>();
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        if (past)
            QVERIFY(lectures.live().pastLectures().isEmpty());
        else if (topics)
            QVERIFY(lectures.sectionTopics().isEmpty());
        else if (!upcoming)
            QCOMPARE(static_cast<SectionGrid*>(area.get())->tileCount(), 0);
        if (upcoming)
            QVERIFY(!area->findChild<QLabel*>(QStringLiteral("upcomingEmpty"))->isVisible());
        if (status == 500) {
            QVERIFY(shot(area.get(),
                         qPrintable(QStringLiteral("learn_failed_%1_%2")
                                        .arg(path.mid(1))
                                        .arg(desktop ? QStringLiteral("desktop") : QStringLiteral("mobile")))));
        }
        m_service->clearScripts();
        m_service->clearRequests();
        failed->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QTRY_COMPARE(m_service->requestsTo(path.toStdString()).size(), std::size_t(1));
        QTRY_VERIFY(upcoming ? !lectures.live().upcomingLoading()
                    : past   ? !lectures.live().pastLoading() && !lectures.live().pastFailed()
                    : topics ? !lectures.topicsLoading() && !lectures.topicsFailed()
                             : !lectures.sectionsFailed());
        QTRY_VERIFY(!failed->isVisible());
        if (past)
            QTRY_VERIFY(static_cast<PastLectureGroups*>(area.get())->groupCount() > 0);
        else if (topics)
            QTRY_VERIFY(static_cast<TopicCardList*>(area.get())->cardCount() > 0);
        else if (!upcoming)
            QTRY_VERIFY(static_cast<SectionGrid*>(area.get())->tileCount() > 0);
    }

    // A page that shows what an earlier visit loaded asks again when it opens
    // after that load failed, instead of showing the failure from memory; a
    // visit that loads anyway (a menu entry) asks once, not twice.
    void failedListLoadsAgainWhenItsPageOpens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("previous lectures") << "/past_lectures";
        QTest::newRow("topics") << "/section_topics";
        QTest::newRow("progress report") << "/progress_report";
        QTest::newRow("counselling sessions") << "/counsellings";
    }
    void failedListLoadsAgainWhenItsPageOpens()
    {
        QFETCH(QString, path);
        auto& lectures = state<LectureProveder>();
        Constant::examId = 1;
        const std::string wire = path.toStdString();
        const auto load = [&] {
            if (path == QLatin1String("/past_lectures"))
                return lectures.loadPastLecturesData(1);
            if (path == QLatin1String("/section_topics"))
                return lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"));
            if (path == QLatin1String("/progress_report"))
                return lectures.loadProgressReport(1);
            return lectures.loadCounselingSessionData();
        };
        const auto failed = [&] {
            return path == QLatin1String("/past_lectures")     ? lectures.live().pastFailed()
                   : path == QLatin1String("/section_topics")  ? lectures.topicsFailed()
                   : path == QLatin1String("/progress_report") ? lectures.progressFailed()
                                                               : lectures.counsellingFailed();
        };
        // The Learn page shows the sub-screen the student left it on.
        lectures.changeScreen(path == QLatin1String("/past_lectures")    ? QStringLiteral("past")
                              : path == QLatin1String("/section_topics") ? QStringLiteral("TopicList")
                                                                         : QStringLiteral("NewLecture"));
        const auto open = [&]() -> std::unique_ptr<QWidget> {
            std::unique_ptr<QWidget> page;
            if (path == QLatin1String("/counsellings"))
                page = std::make_unique<DesktopCounsellingScreen>(lectureStates().lectures);
            else
                page = std::make_unique<DesktopLectureScreen>(lectureStates(), *m_materials, *m_resources,
                                                              &m_navigator);
            page->resize(1100, 680);
            page->show();
            return page;
        };

        for (const bool visitLoads : {true, false}) {
            m_service->reply(wire, 500, "<html>unavailable</html>");
            QVERIFY(finished(load()));
            QVERIFY(failed());
            m_service->clearScripts();
            m_service->clearRequests();
            auto page = open();
            if (visitLoads)
                load();
            QTRY_VERIFY(!failed() && !m_service->requestsTo(wire).empty());
            QTRY_VERIFY(!lectures.live().pastLoading() && !lectures.topicsLoading() &&
                        !lectures.progressLoading() && !lectures.counsellingLoading());
            QCoreApplication::processEvents();
            QCOMPARE(m_service->requestsTo(wire).size(), std::size_t(1));
            QWidget* failure = page->findChild<QWidget*>(QStringLiteral("loadFailed"));
            QVERIFY(!failure || !failure->isVisible());
        }
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // The desktop Learn page through its sub-screens, with screenshots.
    void desktopLearnPage()
    {
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("NewLecture"));
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        QVERIFY(finished(lectures.loadProgressReport(1)));
        DesktopLectureScreen page(lectureStates(), *m_materials, *m_resources, &m_navigator);
        page.resize(1100, 680);
        page.show();
        QTRY_COMPARE(page.findChild<SectionGrid*>()->tileCount(), 3);
        QVERIFY(shot(&page, "lectures_learn_desktop"));

        lectures.changeScreen(QStringLiteral("past"));
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QTRY_VERIFY(page.findChild<PastLectureGroups*>() &&
                    page.findChild<PastLectureGroups*>()->groupCount() == 3);
        QVERIFY(shot(&page, "lectures_past_desktop"));

        lectures.changeScreen(QStringLiteral("TopicList"));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        TopicCardList* list = nullptr;
        QTRY_VERIFY((list = page.findChild<TopicCardList*>()) && list->cardCount() == 5);
        list->tapCard(1);
        QCOMPARE(lectures.expandedTopic(), 1);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("expandedPart")));
        QVERIFY(shot(&page, "lectures_topics_desktop"));
        list->tapCard(1);
        QCOMPARE(lectures.expandedTopic(), -1);
        lectures.changeScreen(QStringLiteral("elsewhere"));
        DesktopSyllabusTopicDetails* sample = nullptr;
        QTRY_VERIFY((sample = page.findChild<DesktopSyllabusTopicDetails*>()));
        sampleCardDialog(*sample);
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    void counsellingPage()
    {
        QVERIFY(finished(state<LectureProveder>().loadCounselingSessionData()));
        DesktopCounsellingScreen page(lectureStates().lectures);
        page.resize(1000, 600);
        page.show();
        QTRY_COMPARE(page.cardCount(), 1);
        QVERIFY(shot(&page, "lectures_counselling_desktop"));
    }

    void mobilePages()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        LectureHomePage home(lectureStates(), *m_materials, *m_resources, &m_navigator);
        home.resize(400, 820);
        home.show();
        QTRY_COMPARE(home.findChild<SectionGrid*>()->tileCount(), 3);
        QVERIFY(shot(&home, "lectures_learn_mobile"));
        // Near the height where the page's scroll bar comes, the tiles keep
        // their height whether it shows or not, so the two cannot chase each
        // other (which ran the stack out).
        auto* grid = home.findChild<SectionGrid*>();
        QSet<int> gridHeights;
        for (int height = 700; height <= 1000; height += 2) {
            home.resize(400, height);
            QCoreApplication::processEvents();
            gridHeights << grid->height();
        }
        QCOMPARE(gridHeights.size(), 1);

        QVERIFY(finished(lectures.loadSectionsTopicList(11, QStringLiteral("Verbal Ability"))));
        LectureSyllabusTopicList topics(lectureStates(), &m_navigator, QStringLiteral("Verbal Ability"));
        topics.resize(400, 820);
        topics.show();
        TopicCardList* list = topics.findChild<TopicCardList*>();
        list->tapCard(0);
        QCOMPARE(lectures.expandedTopic(), 111); // the topic's id on the mobile list
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QVERIFY(shot(&topics, "lectures_topics_mobile"));

        // Basic "Start" with the latest recorded lecture unwatched: the "Heads Up!" notice.
        m_navigator.clear();
        actions().start(lectures.topicDetails().bmocks->last(), false, &topics);
        QVERIFY(!opened().contains(QStringLiteral("InstructionScreen")));
        // Advanced "Start" behind an unfinished basic test: "Hold on..", code 6 all the same.
        Constant::testTypeCode = 0;
        actions().start(lectures.topicDetails().amocks->first(), true, &topics);
        QCOMPARE(Constant::testTypeCode, 6);
        QVERIFY(!opened().contains(QStringLiteral("InstructionScreen")));
        // Basic "Continue" on the mobile list never shows a notice.
        actions().resume(lectures.topicDetails().bmocks->last(), false, &topics);
        QCOMPARE(opened().last(), QStringLiteral("InstructionScreen"));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        }

        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        MobilePastLectureScreen past(lectureStates(), &m_navigator);
        past.resize(400, 820);
        past.show();
        QVERIFY(shot(&past, "lectures_past_mobile"));
    }

private:
    // The sample card's video dialog: "←", Escape, a click outside the card
    // and Enter close it; Enter on its "▶" does not.
    void sampleCardDialog(DesktopSyllabusTopicDetails& sample)
    {
        using Dialog = SyllabusTopicDetailsSample::CustomAlertDialog;
        sample.tapCard(0);
        const auto open = [&sample]() -> Dialog* {
            QPushButton* play = nullptr;
            if (!QTest::qWaitFor(
                    [&] { return (play = sample.findChild<QPushButton*>(QStringLiteral("samplePlay"))); }))
                return nullptr;
            play->click();
            Dialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = openDialog<Dialog>()); }))
                return nullptr;
            dialog->activateWindow();
            (void)QTest::qWaitFor([dialog] { return dialog->focusWidget() != nullptr; }, 1000);
            return dialog;
        };
        const auto closes = [](QPointer<Dialog> dialog) {
            return QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); }, 2000);
        };

        QPointer<Dialog> dialog = open();
        QVERIFY(dialog);
        QVERIFY(shot(dialog, "lectures_sample_card_desktop"));
        auto buttons = dialog->findChildren<QAbstractButton*>();
        QAbstractButton* back = nullptr;
        QAbstractButton* play = nullptr;
        for (QAbstractButton* button : buttons) {
            if (button->text() == QStringLiteral("▶"))
                play = button;
            else if (button->text() == QStringLiteral("←") || button->accessibleName() == QStringLiteral("Back"))
                back = button;
        }
        QVERIFY(back && play);
        play->setFocus();
        QTest::keyClick(play, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        back->click();
        QVERIFY(closes(dialog));

        dialog = open();
        QVERIFY(dialog);
        dialog->findChild<QSlider*>()->setFocus();
        QTest::keyClick(dialog->findChild<QSlider*>(), Qt::Key_Return);
        QVERIFY(closes(dialog));

        dialog = open();
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(closes(dialog));

        dialog = open();
        QVERIFY(dialog);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(closes(dialog));
    }
};

QTEST_MAIN(LecturePagesTest)
#include "tst_lecture_pages.moc"
