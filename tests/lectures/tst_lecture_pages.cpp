// The Learn pages on both forms: topic cards and their details, the upcoming
// strip, lists that did not load, the counselling page and the mobile pages.
#include "LecturePagesFixture.h"

#include <QPointer>
#include <QScrollBar>
#include <QSlider>

#include "DesktopScreen/DeskTopView/DesktopSyllabusTopicDetails.h"
#include "Kit/Theme.h"
#include "Widgets/HomeCards.h"
#include "Widgets/LazyRowList.h"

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
        QTRY_VERIFY(list->card(2));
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

    // The details arrive while the card still stands at the height it had
    // (its growth not begun): the rows it grows to show are made with it, at
    // the list's width, from the first down past the view's bottom, and the
    // same rows stand once it has grown.
    void topicRowsComeBeforeTheCardGrows_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("window");
        QTest::newRow("desktop, one card to a line") << true << QSize(800, 600);
        QTest::newRow("desktop, cards side by side") << true << QSize(1100, 680);
        QTest::newRow("phone") << false << QSize(400, 820);
    }
    void topicRowsComeBeforeTheCardGrows()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, window);
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        json videos = json::array();
        for (int i = 1; i <= 60; ++i)
            videos.push_back(
                {{"id", 40000 + i}, {"video_title", "Video " + std::to_string(i)}, {"video_file", "v.mp4"}});
        m_service->reply("/section_topics", 200, R"([{"id":10001,"section_id":13,"topic_name":"Ratios"}])");
        m_service->reply("/topic_data", 200,
                         json{{"success", true},
                              {"bmocks", json::array()},
                              {"amocks", json::array()},
                              {"foundation_videos", videos},
                              {"data", json::array()},
                              {"access", 1},
                              {"course_access", true}}
                             .dump());
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* list = new TopicCardList(lectureStates(), &m_navigator, desktop);
        column->addWidget(list);
        page.resize(window);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(list->card(0));
        list->tapCard(0);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_VERIFY(list->card(0) && list->card(0)->findChild<LazyRowList*>(QStringLiteral("detailRows")));
        QVERIFY(list->cardAnimating(0));
        auto* rows = list->card(0)->findChild<LazyRowList*>(QStringLiteral("detailRows"));
        QWidget* view = list->findChild<QScrollArea*>()->viewport();
        // The rows made run from the first down past the view's bottom, in
        // order, each with its title, as wide as the list.
        const auto check = [&] {
            const QList<QWidget*> made = rows->rowsMade();
            if (made.isEmpty())
                return false;
            for (int i = 0; i < made.size(); ++i) {
                const auto* title = made.at(i)->findChild<QLabel*>(QStringLiteral("rowTitle"));
                if (!title || title->text() != QStringLiteral("Video %1").arg(i + 1) ||
                    made.at(i)->width() != rows->width())
                    return false;
            }
            const QWidget* last = made.last();
            return rows->mapTo(view, last->geometry().bottomLeft()).y() >= view->height();
        };
        QTRY_VERIFY(check());
        // The rows in view stay the same widgets once the card has grown
        // (rows further below may come and go as the list makes and drops
        // them a turn at a time).
        QList<QPointer<QWidget>> before;
        for (QWidget* row : rows->rowsMade()) {
            if (rows->mapTo(view, row->geometry().topLeft()).y() < view->height())
                before << row;
        }
        QVERIFY(!before.isEmpty());

        ticks.advance(std::chrono::milliseconds(TopicCardList::kAnimationMs + 20));
        QVERIFY(!list->cardAnimating(0));
        QCoreApplication::processEvents();
        QVERIFY(check());
        const QList<QWidget*> after = rows->rowsMade();
        for (const QPointer<QWidget>& row : before)
            QVERIFY(row && after.contains(row.data()));

        TickSource::install(nullptr);
        m_service->clearScripts();
        lectures.collapseTopic(desktop ? -1 : 0);
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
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
        QTRY_VERIFY(list->card(4));
        QWidget* body = list->findChild<QScrollArea*>()->widget();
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
                QWidget* card = list->card(i);
                if (card->width() != expected())
                    found << QStringLiteral("card %1 is %2 wide").arg(i).arg(card->width());
                const QRect placed(card->mapTo(body, QPoint(0, 0)), card->size());
                rows[placed.y()] << placed;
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

    // Thousands of upcoming lectures: only the cards near the view are made,
    // yet every one is reached by scrolling and by Tab, in order, and the
    // JOIN of the card on show joins that lecture; the dots follow the page.
    void longUpcomingStripMakesCardsAsTheyCome()
    {
        const int count = 3000;
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        for (int i = 1; i <= count; ++i)
            data.push_back({{"id", 700 + i},
                            {"title", "Long lecture " + std::to_string(i)},
                            {"url", "https://meet.vantrel.example/j/1"},
                            {"lecture_type", "open_for_all"},
                            {"lacture_date", "2026-03-05"},
                            {"start_time", "16:30:00"}});
        m_service->reply(
            "/upcoming_lectures", 200,
            nlohmann::ordered_json{{"success", true}, {"data", data}, {"access", 1}, {"course_access", true}}
                .dump());
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        UpcomingLectures upcoming(lectureStates(), &m_navigator, true);
        upcoming.resize(1000, 260);
        upcoming.show();
        LectureStrip* strip = upcoming.strip();
        QTRY_COMPARE(strip->cardCount(), count);
        QTRY_VERIFY(!strip->cardsMade().isEmpty());
        QVERIFY2(strip->cardsMade().size() < 30, qPrintable(QString::number(strip->cardsMade().size())));
        QCOMPARE(strip->dotCount(), count / 3);
        const auto titleOf = [](QWidget* card) {
            return card->findChild<QLabel*>(QStringLiteral("cardTitle"))->text();
        };
        QCOMPARE(titleOf(strip->cardsMade().first()), QStringLiteral("Long lecture 1"));

        // Tab goes from JOIN to JOIN in the strip's order, past the cards made at first.
        const auto joinOf = [](QWidget* card) {
            return card->findChild<QPushButton*>(QStringLiteral("cardButton"));
        };
        joinOf(strip->cardsMade().first())->setFocus(Qt::TabFocusReason);
        for (int i = 2; i <= 12; ++i) {
            QTest::keyClick(upcoming.focusWidget(), Qt::Key_Tab);
            QWidget* focused = upcoming.focusWidget();
            QVERIFY(focused);
            QCOMPARE(titleOf(focused->parentWidget()), QStringLiteral("Long lecture %1").arg(i));
        }
        QVERIFY(strip->scrollArea()->horizontalScrollBar()->value() > 0);
        QVERIFY(shot(&upcoming, "lectures_long_upcoming_tabbed"));

        // The end of the strip: its last card in view, the last dot chosen, and its JOIN joins it.
        QScrollBar* bar = strip->scrollArea()->horizontalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
        const QList<QWidget*> last = strip->cardsMade();
        QVERIFY(!last.isEmpty() && last.size() < 30);
        QCOMPARE(titleOf(last.last()), QStringLiteral("Long lecture %1").arg(count));
        QCOMPARE(strip->page(), bar->maximum() / HomeCards::kPageWidth);
        m_service->clearRequests();
        joinOf(last.last())->click();
        QTRY_VERIFY(!m_service->requestsTo("/join_lecture").empty());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/join_lecture"), "lecture_id"),
                 QString::number(700 + count));
        m_service->clearScripts();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
    }

    // Thousands of sections and topics: rows of tiles and cards are made as
    // they come into view; the last is reached by scrolling and opens its own.
    void longSyllabusListsMakeRowsAsTheyCome_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void longSyllabusListsMakeRowsAsTheyCome()
    {
        QFETCH(bool, desktop);
        const int count = 3000;
        nlohmann::ordered_json sections = nlohmann::ordered_json::array();
        nlohmann::ordered_json topics = nlohmann::ordered_json::array();
        for (int i = 1; i <= count; ++i) {
            sections.push_back({{"id", 100 + i}, {"section_name", "Section " + std::to_string(i)}});
            topics.push_back({{"id", 10000 + i}, {"topic_name", "Topic " + std::to_string(i)}});
        }
        m_service->reply("/exam_sections", 200, sections.dump());
        m_service->reply("/section_topics", 200, topics.dump());
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        const auto scrollToEnd = [](QScrollArea* scroll) {
            // Rows measured on the way may change the height: the end is where the bar ends once they have.
            for (int pass = 0; pass < 3; ++pass) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                QCoreApplication::processEvents();
            }
        };

        QWidget window;
        window.resize(desktop ? 1100 : 400, desktop ? 680 : 820);
        auto* column = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* grid = new SectionGrid(lectures, desktop);
        scroll->setWidget(grid);
        column->addWidget(scroll);
        window.show();
        QTRY_COMPARE(grid->tileCount(), count);
        QTRY_VERIFY(!grid->tilesMade().isEmpty());
        QVERIFY2(grid->tilesMade().size() < 60, qPrintable(QString::number(grid->tilesMade().size())));
        scrollToEnd(scroll);
        QVERIFY(grid->tilesMade().size() < 60);
        std::optional<ExamSectionsList> chosen;
        connect(grid, &SectionGrid::sectionChosen, this, [&chosen](const ExamSectionsList& s) { chosen = s; });
        QWidget* lastTile = grid->tilesMade().last();
        QCOMPARE(lastTile->findChild<QLabel*>(QStringLiteral("sectionName"))->text(),
                 QStringLiteral("Section %1").arg(count));
        QTest::mouseClick(lastTile, Qt::LeftButton);
        QVERIFY(chosen);
        QCOMPARE(chosen->id, std::optional<int>(100 + count));
        QVERIFY(shot(&window, desktop ? "lectures_long_sections_desktop" : "lectures_long_sections_mobile"));

        TopicCardList list(lectureStates(), &m_navigator, desktop);
        list.resize(desktop ? 1100 : 400, desktop ? 680 : 820);
        list.show();
        QTRY_VERIFY(list.card(0));
        QCOMPARE(list.cardCount(), count);
        QVERIFY(!list.card(count - 1));
        scrollToEnd(list.findChild<QScrollArea*>());
        QWidget* lastCard = list.card(count - 1);
        QVERIFY(lastCard);
        QVERIFY(!list.card(0));
        QCOMPARE(lastCard->findChild<QLabel*>(QStringLiteral("topicName"))->text(),
                 QStringLiteral("Topic %1").arg(count));
        QTest::mouseClick(lastCard, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(lectures.expandedTopic(), desktop ? count - 1 : 10000 + count);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/topic_data"), "topic_id"), QString::number(10000 + count));
        // The expanded card is made again with its details, where it was.
        QTRY_VERIFY(list.card(count - 1) &&
                    list.card(count - 1)->findChild<QWidget*>(QStringLiteral("expandedPart")));
        QVERIFY(shot(&list, desktop ? "lectures_long_topics_desktop" : "lectures_long_topics_mobile"));
        m_service->clearScripts();
        lectures.collapseTopic(desktop ? -1 : 0);
        // The other tests see the stand-in's own syllabus again.
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
    }

    // Topics that arrive while the list shows its busy page (both forms, and
    // a wide window of four cards to a line) are made behind it: the busy page
    // stays until every line in view stands, and then each card in view shows
    // its own topic and opens it.
    void topicsArrivingOnScreenShowWhole_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("window");
        QTest::newRow("desktop 1280x720") << true << QSize(1280, 720);
        QTest::newRow("desktop 800x600") << true << QSize(800, 600);
        QTest::newRow("mobile") << false << QSize(400, 820);
    }
    void topicsArrivingOnScreenShowWhole()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, window);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        const int count = 400;
        nlohmann::ordered_json topics = nlohmann::ordered_json::array();
        for (int i = 1; i <= count; ++i)
            topics.push_back(
                {{"id", 10000 + i}, {"section_id", 13}, {"topic_name", "Topic " + std::to_string(i)}});
        m_service->reply("/section_topics", 200, topics.dump());
        auto& lectures = state<LectureProveder>();
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = new TopicCardList(lectureStates(), &m_navigator, desktop);
        column->addWidget(list);
        page.resize(window);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* scroll = list->findChild<QScrollArea*>();

        lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"));
        QDeadlineTimer deadline(5000);
        while ((lectures.topicsLoading() || !list->card(0)) && !deadline.hasExpired()) {
            // Half made, the list is not shown.
            QVERIFY(!scroll->isVisible());
            QCoreApplication::processEvents();
        }
        QVERIFY(list->card(0));
        QVERIFY(scroll->isVisible());
        QCOMPARE(list->cardCount(), count);
        // Every card in view stands from the first turn the list shows.
        QCoreApplication::processEvents();
        QVERIFY(
            shot(&page,
                 qPrintable(
                     QStringLiteral("lectures_topics_arriving_%1x%2").arg(window.width()).arg(window.height()))));
        const QRect view = scroll->viewport()->rect();
        int inView = 0;
        for (int i = 0; i < count; ++i) {
            QWidget* card = list->card(i);
            if (!card)
                break;
            QCOMPARE(card->findChild<QLabel*>(QStringLiteral("topicName"))->text(),
                     QStringLiteral("Topic %1").arg(i + 1));
            if (view.intersects(QRect(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size())))
                ++inView;
        }
        const int lastInView = inView - 1;
        QWidget* last = list->card(lastInView);
        QVERIFY(last);
        QVERIFY2(last->mapTo(scroll->viewport(), QPoint(0, last->height())).y() >= view.height() - 80,
                 qPrintable(QString::number(inView)));
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(lectures.expandedTopic(), desktop ? lastInView : 10000 + lastInView + 1);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        lectures.collapseTopic(desktop ? -1 : 0);
        m_service->clearScripts();
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
    }

    // A topic of thousands of rows in each list makes the rows in view and
    // a screen's worth around them, not every row: Tab from the card reaches
    // its first video and Shift+Tab from what follows the list its last
    // test, made and scrolled to, whose button opens that test.
    void longTopicDetailsMakeRowsAsTheyCome_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void longTopicDetailsMakeRowsAsTheyCome()
    {
        QFETCH(bool, desktop);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        const int count = 3000;
        json videos = json::array();
        json recorded = json::array();
        json basic = json::array();
        json advanced = json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            videos.push_back({{"id", 40000 + i}, {"video_title", "Video " + n}, {"video_file", "v.mp4"}});
            recorded.push_back(
                {{"id", 60000 + i}, {"title", "Class " + n}, {"videos", "https://m.example/c.mp4"}});
            basic.push_back({{"id", 80000 + i}, {"mock_title", "Basic " + n}, {"is_end", 1}, {"percentile", 90}});
            advanced.push_back(
                {{"id", 90000 + i}, {"mock_title", "Advanced " + n}, {"is_end", 1}, {"percentile", 90}});
        }
        m_service->reply("/section_topics", 200, R"([{"id":10001,"section_id":13,"topic_name":"Ratios"}])");
        m_service->reply("/topic_data", 200,
                         json{{"success", true},
                              {"bmocks", basic},
                              {"amocks", advanced},
                              {"foundation_videos", videos},
                              {"data", recorded},
                              {"access", 1},
                              {"course_access", true}}
                             .dump());
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* list = new TopicCardList(lectureStates(), &m_navigator, desktop);
        column->addWidget(list, 1);
        auto* after = new QPushButton(QStringLiteral("After"));
        column->addWidget(after);
        window.resize(desktop ? QSize(1100, 680) : QSize(400, 820));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(list->card(0));
        list->tapCard(0);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_VERIFY(list->card(0) && list->card(0)->findChild<QWidget*>(QStringLiteral("videoRow")));
        const auto made = [list] { return list->findChildren<QWidget*>(QStringLiteral("detailRow")).size(); };
        QTRY_VERIFY(!list->cardAnimating(0));
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
        QVERIFY(
            shot(&window, desktop ? "lectures_long_topic_details_desktop" : "lectures_long_topic_details_mobile"));

        // The row of the control the keys are on, and which control of it that is.
        const auto focusedRow = [](const char* control) -> QWidget* {
            QWidget* focus = QApplication::focusWidget();
            while (focus && focus->objectName() != QLatin1String(control))
                focus = focus->parentWidget();
            return focus ? focus->parentWidget() : nullptr;
        };
        const auto titleOf = [](QWidget* row) {
            return row ? row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text() : QString();
        };
        list->card(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(titleOf(focusedRow("playButton")), QStringLiteral("Video 1"));

        auto* scroll = list->findChild<QScrollArea*>();
        after->setFocus(Qt::TabFocusReason);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(titleOf(focusedRow("reviewButton")), QStringLiteral("Advanced %1").arg(count));
        QWidget* last = QApplication::focusWidget();
        QTRY_VERIFY(scroll->viewport()->rect().contains(
            QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));
        QTRY_VERIFY2(made() < 60, qPrintable(QString::number(made())));
        QTest::keyClick(last, Qt::Key_Space);
        QCOMPARE(Constant::currentTestTitle, QStringLiteral("Advanced %1").arg(count));
        QCOMPARE(opened().last(), desktop ? QStringLiteral("ExamQuestionAnswerDesktop")
                                          : QStringLiteral("ExamQuestionsAnswerMobile"));

        m_service->clearScripts();
        lectures.collapseTopic(desktop ? -1 : 0);
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
    }

    // While a reply is slow its place says so: the syllabus shows a spinner
    // until "/exam_sections" ends, JOIN gives way to a spinner until
    // "/join_lecture" ends; then the tiles, and JOIN again.
    void slowRepliesShowBusy_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void slowRepliesShowBusy()
    {
        QFETCH(bool, desktop);
        auto& lectures = state<LectureProveder>();
        SectionGrid grid(lectures, desktop);
        grid.resize(desktop ? 900 : 380, 300);
        grid.show();
        m_service->holdRoute("/exam_sections", "sections");
        QFuture<void> sections = lectures.loadExamSectionsList(1);
        QTRY_VERIFY(grid.busyIndicator()->isVisible());
        QCOMPARE(grid.tileCount(), 0);
        if (desktop)
            QVERIFY(shot(&grid, "learn_syllabus_loading"));
        m_service->openGate("sections");
        QVERIFY(finished(sections));
        QVERIFY(!grid.busyIndicator()->isVisible());
        QVERIFY(grid.tileCount() > 0);

        m_service->reply("/upcoming_lectures", 200,
                         R"({"access":1,"course_access":true,"data":[{"id":501,"title":"Live session",)"
                         R"("url":"https:\/\/meet.example\/x","lecture_type":"course",)"
                         R"("lacture_date":"2026-12-14","start_time":"16:30:00"}]})");
        UpcomingLectures upcoming(lectureStates(), &m_navigator, desktop);
        upcoming.resize(desktop ? 900 : 380, 300);
        upcoming.show();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QPushButton* join = nullptr;
        QTRY_VERIFY((join = upcoming.findChild<QPushButton*>(QStringLiteral("cardButton"))));
        QTRY_VERIFY(join->isVisible());
        m_service->hold("/join_lecture", "join", 200, R"({"success":false,"data":"Not started yet"})");
        join->click();
        auto* busy = upcoming.findChild<QWidget*>(QStringLiteral("cardBusy"));
        QVERIFY(busy->isVisible());
        QVERIFY(!join->isVisible());
        join->click(); // no second join while the first runs
        m_service->openGate("join");
        QTRY_VERIFY(join->isVisible());
        QVERIFY(!busy->isVisible());
        QCOMPARE(m_service->requestsTo("/join_lecture").size(), std::size_t(1));
        QTRY_COMPARE(m_messenger.messages, QStringList{"Not started yet"});
        m_service->clearScripts();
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

    // The past lectures' days come when the lectures do, after the page
    // around them read what stands beside them (the progress report) right
    // after their scroll area: Tab from there goes into the first day, not
    // on past the days, and Shift+Tab comes back.
    void pastDaysComeForTabWhereTheyStand()
    {
        auto& lectures = state<LectureProveder>();
        lectures.resetStudentData(); // no days yet from an earlier case
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* days = new PastLectureGroups(lectureStates(), &m_navigator);
        row->addWidget(days, 1);
        auto* beside = new QPushButton(QStringLiteral("Beside"));
        row->addWidget(beside);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* scroll = days->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget::setTabOrder(scroll, beside);
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QTRY_COMPARE(days->groupCount(), 3);
        QTRY_VERIFY(!days->findChildren<LectureStrip*>().isEmpty() &&
                    days->findChildren<LectureStrip*>().first()->isVisible());
        scroll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(scroll, Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        QVERIFY2(days->findChildren<LectureStrip*>().first()->isAncestorOf(first),
                 first->metaObject()->className());
        QTest::keyClick(first, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), scroll);
    }

    // A lecture card's parts are coloured by the card: its button orange on
    // the white card of the past lectures and on the Learn page's violet one.
    void lectureCardColours()
    {
        auto& lectures = state<LectureProveder>();
        lectures.resetStudentData();
        lectures.changeScreen(QStringLiteral("NewLecture"));
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        DesktopLectureScreen learn(lectureStates(), *m_materials, *m_resources, &m_navigator);
        learn.resize(1100, 680);
        learn.show();
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->addWidget(new PastLectureGroups(lectureStates(), &m_navigator), 1);
        window.resize(900, 600);
        window.show();
        const struct
        {
            QWidget* page;
            QColor card;
        } cases[] = {{&learn, Theme::kViolet}, {&window, QColor(Qt::white)}};
        for (const auto& [page, colour] : cases) {
            QWidget* card = nullptr;
            QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("lectureCard"))) && card->isVisible());
            QCoreApplication::processEvents();
            auto* button = card->findChild<QPushButton*>(QStringLiteral("cardButton"));
            const QImage drawn = card->grab().toImage();
            // Below the title, left of the date: the card's own background.
            QCOMPARE(drawn.pixelColor(8, card->height() / 2), colour);
            // The button's left padding, clear of its text and corners.
            QCOMPARE(drawn.pixelColor(button->geometry().left() + 4, button->geometry().center().y()),
                     Theme::kAccent);
        }
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // Loaded again, the past lectures' days are made again from what came,
    // under the spinner: the same lectures give the same days, other
    // lectures their own; Tab still goes from the scroll area into the first.
    void pastDaysComeBackWhenLoadedAgain()
    {
        auto& lectures = state<LectureProveder>();
        lectures.resetStudentData();
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* days = new PastLectureGroups(lectureStates(), &m_navigator);
        row->addWidget(days, 1);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto shown = [days] {
            QStringList texts;
            for (auto* heading : days->findChildren<QLabel*>(QStringLiteral("pastDay")))
                texts << heading->text();
            for (auto* title : days->findChildren<QLabel*>(QStringLiteral("cardTitle")))
                texts << title->text();
            return texts;
        };
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QTRY_COMPARE(days->groupCount(), 3);
        QTRY_VERIFY(shown().size() > 3);
        const QStringList first = shown();

        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QTRY_COMPARE(days->groupCount(), 3);
        QTRY_COMPARE(shown(), first);

        json other = json::array();
        for (int i = 0; i < 4; ++i)
            other.push_back({{"id", 900 + i},
                             {"title", "Replayed lecture " + std::to_string(i + 1)},
                             {"videos", "https://media.vantrel.example/past.mp4"},
                             {"lacture_date", i < 2 ? "2026-02-01" : "2026-02-02"},
                             {"start_time", "16:30:00"}});
        m_service->reply(
            "/past_lectures", 200,
            json{{"success", true}, {"data", other}, {"access", 1}, {"course_access", true}, {"message", ""}}
                .dump());
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QTRY_COMPARE(days->groupCount(), 2);
        QTRY_COMPARE(days->findChildren<QLabel*>(QStringLiteral("pastDay")).size(), 2);
        QTRY_COMPARE(days->findChildren<QLabel*>(QStringLiteral("cardTitle")).size(), 4);
        for (const QString& text : shown())
            QVERIFY2(!first.contains(text), qPrintable(text));

        auto* scroll = days->findChild<QScrollArea*>();
        scroll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(scroll, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && days->findChildren<LectureStrip*>().first()->isAncestorOf(focus));
    }

    // The topic cards by keys: Tab goes from the list's scroll area to the
    // first card and on to the next, Space and Enter open and close a card
    // as a tap does, and the focus stays on that card as the cards are made
    // again around it.
    void topicCardsOpenByKeys_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void topicCardsOpenByKeys()
    {
        QFETCH(bool, desktop);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        TopicCardList list(lectureStates(), &m_navigator, desktop);
        list.resize(desktop ? QSize(900, 600) : QSize(400, 820));
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QTRY_VERIFY(list.card(1) && list.card(1)->isVisible());
        auto* scroll = list.findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(scroll, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list.card(0));
        QTest::keyClick(list.card(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list.card(1));

        // Meanwhile the focus never wanders to the other cards (scrolling
        // the list to each) or out of the list.
        QStringList wandered;
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch, [&](QWidget*, QWidget* now) {
            if (now && now != scroll && now->property("topicIndex") != QVariant(1))
                wandered << QString::fromLatin1(now->metaObject()->className()) + QLatin1Char(' ') +
                                now->property("topicIndex").toString();
        });
        const int opened = desktop ? 1 : lectures.sectionTopics().at(1).id.value_or(0);
        QTest::keyClick(list.card(1), Qt::Key_Space);
        QTRY_COMPARE(lectures.expandedTopic(), opened);
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QTRY_VERIFY(list.findChild<QWidget*>(QStringLiteral("expandedPart")));
        QTRY_COMPARE(QApplication::focusWidget(), list.card(1));
        QTest::keyClick(list.card(1), Qt::Key_Return);
        QTRY_COMPARE(lectures.expandedTopic(), desktop ? -1 : 0);
        QTRY_COMPARE(QApplication::focusWidget(), list.card(1));
        QCOMPARE(wandered, QStringList());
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
        // The details' rows are made once the card is laid out: two recorded
        // classes, two foundation videos and three tests.
        QTRY_COMPARE(topics.findChildren<QWidget*>(QStringLiteral("detailRow")).size(), 7);
        // The shot shows the card grown to hold them.
        QTRY_VERIFY(!list->cardAnimating(0));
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
