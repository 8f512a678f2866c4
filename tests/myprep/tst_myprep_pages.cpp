/*
 * Tests the My Prep area on its desktop and mobile forms: insight cards, counselling sessions,
 * question lists with filters and pager, the question dialog and the failure panels. A test
 * scripts replies on the fake service, puts a page into a real window with show(), starts loads
 * through the state objects, and then reads the widgets by object name and the requests by path.
 * Order matters: a script has to be set before the load it answers, and is cleared before a retry
 * so that the service's own data comes back. Gated replies hold a load open while its waiting
 * state is checked.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Api/HttpExchange.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "HtmlView.h"
#include "MyPrepFixture.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Routes/AreaRoutes.h"
#include "Screens/MobileTabPages.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/MyPrepMobile.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/MyPrepInsightView.h"
#include "Widgets/MyPrepQuestionDialog.h"
#include "Widgets/MyPrepQuestionListView.h"
#include "Widgets/MyPrepQuestionTable.h"
#include "Widgets/PagerBar.h"
#include "Widgets/ReviewExplanationPanel.h"
#include "Widgets/ReviewOverlay.h"

namespace {

// The texts of the visible labels under root.
QStringList visibleTexts(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // isVisibleTo() asks whether the label would show if root did, so a label hidden itself or
        // inside a hidden part is left out while root's own state does not count.
        if (label->isVisibleTo(root))
            texts << label->text();
    }
    return texts;
}

// The cards share one object name, so the title property picks the right one. A title not found
// gives null, which tap() turns into a failure.
QWidget* listCard(QWidget* page, const QString& title)
{
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("listCard"))) {
        if (card->property("cardTitle").toString() == title)
            return card;
    }
    return nullptr;
}

// Lets the layouts settle (queued shows, the text views' heights) before a screenshot.
QString screenshot(QWidget* window, const QString& name)
{
    // One pass is not enough: handling an event may post others, such as a layout request after a
    // show, and these wait for the next pass.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
    return TestSupport::saveScreenshot(window, name);
}

void tap(QWidget* widget)
{
    // QVERIFY returns from tap() alone. The test is marked as failed, yet the caller goes on with
    // its next line.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QList<QString> optionFrames(QWidget* dialog)
{
    // The map sorts by option number, so the frame of option n stands at index n - 1, whatever
    // order the widgets are found in.
    QMap<int, QString> frames;
    for (QWidget* option : dialog->findChildren<QWidget*>()) {
        if (option->property("optionNumber").isValid())
            frames.insert(option->property("optionNumber").toInt(), option->property("frameColour").toString());
    }
    return frames.values();
}

// Counts the children added to the widgets it watches.
class RowsAdded final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ChildAdded goes to the parent, so rows count as children put directly into a watched
        // widget. The base class returns false, which lets the event go on to its widget.
        count += event->type() == QEvent::ChildAdded ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class MyPrepPagesTest final : public MyPrepFixture
{
    Q_OBJECT

    QWidget* m_window = nullptr;

    // A window of the size given holding page.
    QWidget* show(QWidget* page, QSize size)
    {
        // One window at a time: the layout makes page a child of the window, so the delete also
        // takes the page of an earlier call, and pointers to it must not be used after that.
        delete m_window;
        m_window = new QWidget;
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->resize(size);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("the window did not show");
        return page;
    }

    // The three loads the menu item and the tab start.
    void loadMyPrep()
    {
        prep().loadMyPreps();
        prep().loadExamSectionsList();
        state<LectureProveder>().loadCounselingSessionData();
        QVERIFY(settled());
        // settled() asks the My Prep provider alone. The counselling sessions belong to the
        // lecture provider, so they get a wait of their own.
        QTRY_VERIFY(!state<LectureProveder>().counsellingLoading());
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerMyPrepRoutes();
    }
    void init() { setUpEach(); }
    void cleanup()
    {
        // Loads end before the widgets that show them are deleted. The pointer is set to null
        // because show() deletes whatever it holds.
        QVERIFY(settled());
        delete m_window;
        m_window = nullptr;
    }

    void insightCardsShowTheirGroups()
    {
        // Three of the four groups are sent. The one left out is checked below, where its card
        // must still be there.
        m_service->reply("/my_prep", 200, R"({"status": "Success",
            "fast_and_right": [{"question__topic__topic_name": "Percentages"}, {"question__topic__topic_name": "Ratios"}],
            "slow_but_right": [{"question__topic__topic_name": "Algebra"}],
            "fast_but_wrong": [{"question__topic__topic_name": "Bar Graphs"}]})");
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        QMap<QString, QStringList> cards;
        for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("insightCard"))) {
            QStringList names;
            for (QLabel* name : card->findChildren<QLabel*>(QStringLiteral("topicName")))
                names << name->text();
            cards.insert(card->property("cardTitle").toString(), names);
        }
        QCOMPARE(cards.value("Fast and Right"), (QStringList{"Percentages", "Ratios"}));
        QCOMPARE(cards.value("Slow and Right"), QStringList{"Algebra"});
        QCOMPARE(cards.value("Fast and Wrong"), QStringList{"Bar Graphs"});
        // value() gives an empty list for an unknown key too, so contains() has to tell a card
        // without topics from a card that is missing.
        QVERIFY(cards.contains("Slow and Wrong"));
        QCOMPARE(cards.value("Slow and Wrong"), QStringList{}); // absent in the reply: a card without topics
        const QStringList texts = visibleTexts(page);
        QVERIFY(texts.contains("Optimize my Prep"));
        QVERIFY(texts.contains("Metrics based on recently attempted 5 mock tests."));
        QVERIFY(texts.contains("Dig Deeper Into Your Prep"));
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("listCard")).size(), 3);

        // The stand-in service's own groups and counselling sessions, for a person to look at.
        m_service->clearScripts();
        loadMyPrep();
        // Below the insight cards, the session cards come once the page stands.
        QTRY_VERIFY(!page->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_desktop_insights")).isEmpty());

        // A load that fails (no reply, or not "Success") says so instead of
        // showing the groups on hand; Retry loads again.
        auto failedShown = [page] {
            auto* failed = page->findChild<LoadFailurePanel*>(QStringLiteral("insightsFailure"));
            return failed && failed->isVisible();
        };
        // The first round breaks the connection; the second gets a well-formed reply with code
        // 200, where the status word alone marks the failure. Both must set myPrepFailed() and
        // bring the panel.
        for (const bool dropped : {true, false}) {
            if (dropped)
                m_service->drop("/my_prep");
            else
                m_service->reply("/my_prep", 200, R"({"status": "Failed"})");
            prep().loadMyPreps();
            QVERIFY(settled());
            QTRY_VERIFY(failedShown());
            QVERIFY(prep().myPrepFailed());
        }
        // Right under the heading, not in the middle of the cards' height.
        QLabel* heading = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Fast-Track Your Prep: Insights That Matter"))
                heading = label;
        QVERIFY(heading);
        QPushButton* retry = page->findChild<LoadFailurePanel*>(QStringLiteral("insightsFailure"))->retryButton();
        QTRY_VERIFY(retry->isVisible());
        // The distance from the lower edge of the heading to the top of the button, both mapped to
        // the page because their parents may differ. A heading at 300 that is 30 high and a button
        // at 400 give 70, well inside the limit of 120.
        const int gap = retry->mapTo(page, QPoint()).y() - heading->mapTo(page, QPoint(0, heading->height())).y();
        QVERIFY2(gap < 120, qPrintable(QString::number(gap)));
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_desktop_insights_failed")).isEmpty());
        m_service->clearScripts();
        page->findChild<LoadFailurePanel*>(QStringLiteral("insightsFailure"))->retryButton()->click();
        QVERIFY(settled());
        QTRY_VERIFY(!failedShown());
        QVERIFY(!prep().myPrepFailed());
    }

    // A group of thousands of topics costs a cardful of lines: the rest are
    // made as the card is scrolled, down to the last, on both forms.
    void longTopicGroupMakesTheLinesInView_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void longTopicGroupMakesTheLinesInView()
    {
        QFETCH(bool, desktop);
        nlohmann::ordered_json topics = nlohmann::ordered_json::array();
        for (int i = 1; i <= 3000; ++i)
            topics.push_back({{"question__topic__topic_name", "Topic " + std::to_string(i)}});
        m_service->reply("/my_prep", 200,
                         nlohmann::ordered_json{{"status", "Success"}, {"fast_and_right", topics}}.dump());
        auto* view = static_cast<MyPrepInsightView*>(show(
            new MyPrepInsightView(prep(), lectures(),
                                  desktop ? MyPrepInsightView::Form::Desktop : MyPrepInsightView::Form::Mobile),
            desktop ? QSize(900, 700) : QSize(400, 800)));
        loadMyPrep();
        // Looks the card up on each call, so the wait below can begin before the load has made
        // one.
        const auto card = [view]() -> QWidget* {
            for (QWidget* card : view->findChildren<QWidget*>(QStringLiteral("insightCard")))
                if (card->property("cardTitle").toString() == QLatin1String("Fast and Right"))
                    return card;
            return nullptr;
        };
        QTRY_VERIFY(card() && !card()->findChildren<QLabel*>(QStringLiteral("topicName")).isEmpty());
        const auto names = [&card] {
            QStringList made;
            for (QLabel* name : card()->findChildren<QLabel*>(QStringLiteral("topicName")))
                made << name->text();
            return made;
        };
        QCOMPARE(names().first(), QStringLiteral("Topic 1"));
        QVERIFY2(names().size() < 100, qPrintable(QString::number(names().size())));
        auto* scroll = card()->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Until the layout has run the maximum is 0, and setting the bar to it would leave the
        // card at its first lines.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(names().contains(QStringLiteral("Topic 3000")));
        // The limit holds at the far end as well: the jump over almost 3000 lines must not leave
        // the ones in between behind.
        QVERIFY(names().size() < 100);
    }

    // Thousands of counselling sessions make only the cards near the view,
    // on both forms. Tab from the page's back arrow reaches the first JOIN
    // and goes on from card to card, each made as the walk reaches it;
    // Shift+Tab from the list cards after the sessions reaches the last one,
    // brought into view.
    void longCounsellingListReachedByTab_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop 1280x720") << true << QSize(1280, 720);
        QTest::newRow("desktop 800x600") << true << QSize(800, 600);
        QTest::newRow("mobile") << false << QSize(400, 820);
    }
    void longCounsellingListReachedByTab()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        constexpr int kSessions = 3000;
        nlohmann::ordered_json sessions = nlohmann::ordered_json::array();
        for (int i = 1; i <= kSessions; ++i)
            sessions.push_back({{"counselling_id", i},
                                {"counseling_date", "2026-03-05"},
                                {"counseling_time", "17:00"},
                                {"join_url", "https://meet.vantrel.example/c/" + std::to_string(i)},
                                {"group", {{"id", 1}, {"title", "Group " + std::to_string(i)}}}});
        m_service->reply("/counsellings", 200, nlohmann::ordered_json{{"sessions", sessions}}.dump());
        // The cast gives both arms of the conditional one type; pointers to two sibling page
        // classes would not compile.
        QWidget* page = show(desktop ? static_cast<QWidget*>(new MyPrepDesktopPage(prep(), lectures(), menu()))
                                     : new MyPrepMobile(prep(), lectures(), menu(), &m_navigator),
                             size);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        loadMyPrep();
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("insightCard")).size(), 4);
        // The page laid out around the sessions, as it stands once the student looks at it.
        auto* cards = page->findChild<QWidget*>(QStringLiteral("counsellingCards"));
        QVERIFY(cards);
        // The walk starts once the sessions' area has the full height it asks for. Before that the
        // cards still shift, and a check of what is in view would read a passing state.
        QTRY_VERIFY(cards->height() > 0 && cards->height() == cards->sizeHint().height());
        QCoreApplication::processEvents();
        const auto joinsMade = [page] {
            return page->findChildren<QPushButton*>(QStringLiteral("joinButton")).size();
        };
        QVERIFY2(joinsMade() < 100, qPrintable(QString::number(joinsMade())));
        // The group of the card whose JOIN has the focus, once in view.
        const auto focusedGroup = [] {
            // Gives an empty text when the focus is elsewhere or its button is scrolled out of
            // view, so one comparison checks the focus, the order of the cards and the scrolling.
            // The button and the group title share a parent, the card.
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->objectName() != QLatin1String("joinButton") || focus->visibleRegion().isEmpty())
                return QString();
            return focus->parentWidget()->findChild<QLabel*>(QStringLiteral("groupTitle"))->text();
        };

        page->findChild<QWidget*>(QStringLiteral("myPrepBack"))->setFocus(Qt::TabFocusReason);
        // Forty presses are the cap. If no JOIN is reached the loop still ends, and the comparison
        // below fails on an empty group.
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String("joinButton"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedGroup(), QStringLiteral("Group 1"));
        for (int i = 2; i <= 12; ++i) {
            // A single press per step: cards 2 to 12 must come one after the other with no stop
            // between them and none left out, although most of the 3000 cards are not made when
            // the walk starts.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusedGroup(), QStringLiteral("Group %1").arg(i));
        }
        QVERIFY2(joinsMade() < 100, qPrintable(QString::number(joinsMade())));

        listCard(page, QStringLiteral("Bookmarked questions"))->setFocus(Qt::BacktabFocusReason);
        // From the list card behind the sessions, five steps back give the groups 3000, 2999,
        // 2998, 2997 and 2996. The first of them shows that the far end is reached without walking
        // or making the cards before it.
        for (int i = kSessions; i > kSessions - 5; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(focusedGroup(), QStringLiteral("Group %1").arg(i));
        }
        QVERIFY2(joinsMade() < 100, qPrintable(QString::number(joinsMade())));
        QVERIFY(!screenshot(m_window,
                            QStringLiteral("myprep_long_counselling_%1x%2").arg(size.width()).arg(size.height()))
                     .isEmpty());

        // Loaded again, with the focus in the long list's far end: the list
        // taken out of the page makes no more rows on its way out (it made
        // all of them, a freeze of seconds).
        RowsAdded madeOnTheWayOut;
        // The count lives in the filter and not in the list, because the reload may delete cards;
        // nothing after the load may use that pointer.
        cards->installEventFilter(&madeOnTheWayOut);
        m_service->clearScripts();
        state<LectureProveder>().loadCounselingSessionData();
        QTRY_VERIFY(!state<LectureProveder>().counsellingLoading());
        // The service's own sessions replace the 3000, so a handful of buttons means that the new
        // list stands and the old one is out of the page.
        QTRY_VERIFY2(joinsMade() > 0 && joinsMade() < 10, qPrintable(QString::number(joinsMade())));
        QCoreApplication::processEvents();
        QCOMPARE(madeOnTheWayOut.count, 0);
    }

    // Sessions that did not come, or came without what a card shows and
    // joins, are not "No data": the area says so, with a retry and no card
    // with a live JOIN, on both forms.
    void counsellingFailureRetries_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        // Five bodies on two forms make ten rows. Apart from the dropped connection the replies
        // come with code 200, so the failure has to be recognised from the content.
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s, dropped", form) << desktop << QByteArray();
            QTest::addRow("%s, rows without keys", form) << desktop << QByteArray(R"({"sessions": [{}]})");
            QTest::addRow("%s, every value null", form)
                << desktop
                << QByteArray(R"({"sessions": [{"counselling_id": null, "meeting_id": null, "join_url": null,)"
                              R"( "counseling_date": null, "counseling_time": null, "group": null}]})");
            QTest::addRow("%s, {}", form) << desktop << QByteArray("{}");
            QTest::addRow("%s, list made null", form) << desktop << QByteArray(R"({"sessions": null})");
        }
    }
    void counsellingFailureRetries()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        auto* view = static_cast<MyPrepInsightView*>(show(
            new MyPrepInsightView(prep(), lectures(),
                                  desktop ? MyPrepInsightView::Form::Desktop : MyPrepInsightView::Form::Mobile),
            desktop ? QSize(900, 700) : QSize(400, 800)));
        const auto shown = [view](const char* name) {
            // The area is searched for on each call, since it is replaced when a load starts. A
            // missing part counts as not shown, which lets the lambda serve for waits as well as
            // for denials.
            QWidget* widget = view->findChild<QWidget*>(QLatin1String("counsellingSessions"));
            QWidget* part = widget ? widget->findChild<QWidget*>(QLatin1String(name)) : nullptr;
            return part && part->isVisible();
        };
        if (body.isEmpty())
            m_service->drop("/counsellings");
        else
            m_service->reply("/counsellings", 200, body.toStdString());
        loadMyPrep();
        QTRY_VERIFY(shown("loadFailure"));
        QVERIFY(!shown("counsellingEmpty"));
        QVERIFY(view->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());
        // The whole text shows, however it wraps.
        auto* text = view->findChild<QWidget*>(QStringLiteral("counsellingSessions"))
                         ->findChild<QLabel*>(QStringLiteral("failureText"));
        // heightForWidth() is the height the wrapped text needs at its present width; a lower
        // label would cut off its last line.
        QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));
        if (body.isEmpty()) {
            QVERIFY(!screenshot(m_window, desktop ? QStringLiteral("myprep_counselling_failed_desktop")
                                                  : QStringLiteral("myprep_counselling_failed_mobile"))
                         .isEmpty());
        }

        m_service->clearScripts();
        view->findChild<QWidget*>(QStringLiteral("counsellingSessions"))
            ->findChild<QPushButton*>(QStringLiteral("retryButton"))
            ->click();
        QTRY_VERIFY(!view->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());
        QVERIFY(!shown("loadFailure"));
    }

    // The sessions' area that gives way under its own Retry (the sessions
    // asked for again, the spinner in its place) leaves the view at once
    // and is deleted after the click, not under it; an area that gives way
    // to a load started elsewhere is deleted at once.
    void counsellingAreaGoesAfterItsOwnClick()
    {
        auto* view = static_cast<MyPrepInsightView*>(
            show(new MyPrepInsightView(prep(), lectures(), MyPrepInsightView::Form::Desktop), QSize(900, 700)));
        m_service->drop("/counsellings");
        loadMyPrep();
        QTRY_VERIFY(view->findChild<QWidget*>(QStringLiteral("counsellingSessions"))
                        ->findChild<QPushButton*>(QStringLiteral("retryButton")));
        const QPointer<QPushButton> retry = view->findChild<QWidget*>(QStringLiteral("counsellingSessions"))
                                                ->findChild<QPushButton*>(QStringLiteral("retryButton"));

        m_service->clearScripts();
        retry->click();
        // click() runs the slots before it returns, so these three lines see the state they left:
        // the button still alive, since deleting it would pull it from under its own click
        // handler, but no longer inside the view, and the spinner in its place.
        QVERIFY(retry);
        QVERIFY(!view->isAncestorOf(retry));
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("counsellingBusy")));
        // The wait runs the event loop, and there the postponed delete is carried out.
        QTRY_VERIFY(!retry);
        QTRY_VERIFY(!view->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());

        const QPointer<QWidget> cards = view->findChild<QWidget*>(QStringLiteral("counsellingSessions"));
        lectures().loadCounselingSessionData();
        // Checked without a wait, so the old area must be gone by the time the load call returns.
        // No code of that area is running then, and nothing has to be put off.
        QVERIFY(!cards);
        // One area, the new one: an old area awaiting deletion in the view would make it two.
        QCOMPARE(view->findChildren<QWidget*>(QStringLiteral("counsellingSessions")).size(), 1);
        QVERIFY(view->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());
        QTRY_VERIFY(!lectures().counsellingLoading());
        QTRY_VERIFY(!view->findChildren<QWidget*>(QStringLiteral("sessionCard")).isEmpty());
    }

    // Sections that did not come, or came without their ids and names, are
    // no choices: the section filter says so in words with a retry, rather
    // than listing "Section" again and again.
    void sectionFilterFailureRetries_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        QTest::newRow("dropped") << QByteArray();
        QTest::newRow("rows without keys") << QByteArray("[{}, {}, {}]");
        QTest::newRow("every value null") << QByteArray(R"([{"id": null, "section_name": null}])");
        QTest::newRow("{}") << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null");
    }
    void sectionFilterFailureRetries()
    {
        QFETCH(QByteArray, body);
        // Set before loadMyPrep(), which is what asks for the sections; the list opened later
        // shows the result of that load.
        if (body.isEmpty())
            m_service->drop("/exam_sections");
        else
            m_service->reply("/exam_sections", 200, body.toStdString());
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        page->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        MyPrepQuestionListView* list = page->questionList();
        auto* sections = list->findChild<QComboBox*>(QStringLiteral("sectionFilter"));
        auto* failure = list->findChild<QWidget*>(QStringLiteral("sectionsFailure"));
        QVERIFY(prep().sectionsFailed());
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!sections->isVisible());
        // Rows without an id and a name are not turned into entries: the body with three empty
        // objects would otherwise give three.
        QCOMPARE(sections->count(), 0);
        QCOMPARE(failure->findChild<QLabel*>(QStringLiteral("failureText"))->text(),
                 QStringLiteral("The sections could not be loaded."));
        if (body.isEmpty())
            QVERIFY(!screenshot(m_window, QStringLiteral("myprep_sections_failed")).isEmpty());

        m_service->clearScripts();
        tap(failure->findChild<QPushButton*>(QStringLiteral("retryButton")));
        QVERIFY(settled());
        QTRY_VERIFY(sections->isVisible());
        QVERIFY(!failure->isVisible());
        QCOMPARE(sections->count(), 3);
    }

    // A chosen section whose areas did not come leaves no disabled area
    // picker without a word: it says so with a retry, on both forms, and a
    // list opened afresh has no failure of the last list's section.
    void areaFilterFailureRetries_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        QTest::addColumn<bool>("desktop");
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s, dropped", form) << QByteArray() << desktop;
            QTest::addRow("%s, rows without keys", form) << QByteArray("[{}, {}]") << desktop;
            QTest::addRow("%s, {}", form) << QByteArray("{}") << desktop;
            QTest::addRow("%s, HTML", form)
                << QByteArray("<html><body>Service Unavailable</body></html>") << desktop;
        }
    }
    void areaFilterFailureRetries()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, desktop);
        auto* list = static_cast<MyPrepQuestionListView*>(
            show(new MyPrepQuestionListView(prep(), desktop ? MyPrepQuestionListView::Form::Desktop
                                                            : MyPrepQuestionListView::Form::Mobile),
                 desktop ? QSize(1280, 720) : QSize(400, 820)));
        // The list view stands alone here, without a page around it, so the test itself loads the
        // sections and opens the list through the provider.
        prep().loadExamSectionsList();
        prep().openQuestionList(MyPrepsProvider::Wrong);
        QVERIFY(settled());
        QVERIFY(!prep().examSections().isEmpty());
        // first() needs a list that is not empty, so the check above ends the test before this
        // line if no section came.
        const int section = prep().examSections().first().id.value();
        if (body.isEmpty())
            m_service->drop("/section_areas");
        else
            m_service->reply("/section_areas", 200, body.toStdString());
        // The choice is what asks for the areas, so the reply is scripted just before it. The
        // section list has come by then and is not touched by the failure.
        prep().chooseSection(section);
        QVERIFY(settled());
        auto* areas = list->findChild<QComboBox*>(QStringLiteral("areaFilter"));
        auto* failure = list->findChild<QWidget*>(QStringLiteral("areasFailure"));
        QVERIFY(prep().areasFailed());
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!areas->isVisible());
        QCOMPARE(failure->findChild<QLabel*>(QStringLiteral("failureText"))->text(),
                 QStringLiteral("The areas could not be loaded."));
        if (body.isEmpty()) {
            QVERIFY(!screenshot(m_window, desktop ? QStringLiteral("myprep_areas_failed_desktop")
                                                  : QStringLiteral("myprep_areas_failed_mobile"))
                         .isEmpty());
        }

        m_service->clearScripts();
        tap(failure->findChild<QPushButton*>(QStringLiteral("retryButton")));
        QVERIFY(settled());
        QTRY_VERIFY(areas->isVisible());
        QVERIFY(!failure->isVisible());
        QVERIFY(areas->count() > 0);

        // A failure, then another list opened: its filter starts clean.
        m_service->drop("/section_areas");
        // Choosing the same section again asks the service again, although its areas came a moment
        // ago, and this time the connection drops.
        prep().chooseSection(section);
        QVERIFY(settled());
        QVERIFY(prep().areasFailed());
        prep().openQuestionList(MyPrepsProvider::Wrong);
        QVERIFY(settled());
        // Opening a list clears the filters, and the failure that belonged to the chosen section
        // goes with them.
        QVERIFY(!prep().areasFailed());
        QTRY_VERIFY(!failure->isVisible());
    }

    void joinOpensOnlyWebMeetingLinks_data()
    {
        QTest::addColumn<QString>("url"); // "<absent>": no join_url
        QTest::addColumn<bool>("opened");
        QTest::newRow("absent") << "<absent>" << false;
        QTest::newRow("empty") << "" << false;
        // The same address stands in the next row with http, so it is the scheme that decides
        // whether a link is opened.
        QTest::newRow("https") << "https://meet.example.com/j/42" << true;
        QTest::newRow("http") << "http://meet.example.com/j/42" << false; // https only by default
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("mail") << "mailto:someone@example.com" << false;
    }
    void joinOpensOnlyWebMeetingLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        CounselingSessionModel session;
        // With no link the field stays unset, which is a case apart from the empty string in the
        // row "empty".
        if (url != QLatin1String("<absent>"))
            session.joinUrl = url;
        QCOMPARE(MyPrepInsightView::joinSession(session), opened);
    }

    void listOpensFiltersAndPages()
    {
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        tap(listCard(page, "Wrong answers"));
        QCOMPARE(page->viewMode(), 1);
        QCOMPARE(page->listTitle(), QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        MyPrepQuestionListView* list = page->questionList();
        // The rows below the view follow the ones in view.
        QTRY_COMPARE(list->table()->findChildren<QWidget*>(QStringLiteral("questionRow")).size(), 10);
        // The first page has no Prev. Ten page numbers, a gap, the last page and Next follow; at
        // ten rows a page, 33 pages stand for 321 to 330 questions.
        QCOMPARE(list->pager()->buttonTexts(),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "...", "33", "Next"}));
        // Wrongly answered: every remark is red with its cross.
        const auto remarks = list->table()->findChildren<QWidget*>(QStringLiteral("remark"));
        QCOMPARE(remarks.first()->property("remarkColour").toString(),
                 MyPrepQuestionTable::remarkColour(true, false).name());
        QVERIFY(!list->table()->findChildren<QWidget*>(QStringLiteral("cancelIcon")).isEmpty());
        auto* sections = list->findChild<QComboBox*>(QStringLiteral("sectionFilter"));
        auto* areas = list->findChild<QComboBox*>(QStringLiteral("areaFilter"));
        QCOMPARE(sections->count(), 3);
        QVERIFY(!areas->isEnabled());
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_desktop_list")).isEmpty());
        // The pager's buttons are laid out inside it, in view.
        const auto buttons = list->pager()->findChildren<QPushButton*>(QStringLiteral("pagerButton"));
        // The texts above are thirteen, the buttons twelve: ten numbers, 33 and Next. The dots are
        // no button.
        QCOMPARE(buttons.size(), 12);
        for (QPushButton* button : buttons) {
            QVERIFY(button->isVisible());
            QVERIFY(list->pager()->rect().contains(button->geometry()));
        }
        // Below the table, not under it.
        QCOMPARE(list->pager()->visibleRegion(), QRegion(list->pager()->rect()));
        // visibleRegion(), used above, leaves out what other widgets cover or a parent clips, so
        // it shows that nothing lies over the pager. This line adds that the pager starts no
        // higher than the table ends.
        QVERIFY(list->pager()->geometry().top() >= list->table()->geometry().bottom());

        // Section, then area: page 1 of the list in them.
        sections->activated(1);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/myprep_questions"), "section_id"), QStringLiteral("12"));
        // A section alone sends no area field at all, rather than an empty one.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/myprep_questions"), "subsection_id"),
                 QStringLiteral("<absent>"));
        QCOMPARE(areas->count(), 2);
        QVERIFY(areas->isEnabled());
        // QComboBox emits activated() for a choice made by the user and not for setCurrentIndex(),
        // so the test emits it by hand. Index 1 is the second entry: section 12 before, and area
        // 122 here.
        areas->activated(1);
        QVERIFY(settled());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/myprep_questions"), "subsection_id"),
                 QStringLiteral("122"));
        QCOMPARE(areas->currentText(), QStringLiteral("Logical Reasoning"));

        // Back keeps the filters; the card opens the list afresh.
        tap(list->findChild<QWidget*>(QStringLiteral("listBack")));
        QCOMPARE(page->viewMode(), 0);
        QCOMPARE(prep().selectedArea(), 122);
        tap(listCard(page, "Skipped questions"));
        QVERIFY(settled());
        // The whole request is compared, so a section_id or subsection_id left over from the last
        // list would fail here. The page starts at 1 again, and index -1 below means that no
        // section is chosen.
        QCOMPARE(wire(m_service->lastRequestTo("/myprep_questions")),
                 (QStringList{"student_id=101", "type=2", "page=1"}));
        QCOMPARE(sections->currentIndex(), -1);
    }

    // One page of 10,000 rows makes only the rows in view, each one line
    // high however long its question; the last row is reached by scrolling.
    void longPageMakesOnlyTheRowsInView()
    {
        nlohmann::ordered_json questions = nlohmann::ordered_json::array();
        // The first question is 1 << 20, that is 1,048,576, letters without a space; the others
        // are short. One reply thus tests a page with many rows and a row with a very long text.
        for (int i = 1; i <= 10000; ++i)
            questions.push_back({{"question_id", 9000 + i},
                                 {"question__question", i == 1 ? "<p>" + std::string(1 << 20, 'y') + "</p>"
                                                               : "<p>Question " + std::to_string(i) + "</p>"}});
        m_service->reply("/myprep_questions", 200,
                         nlohmann::ordered_json{{"total_questions", 10000}, {"questions", questions}}.dump());
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        page->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        QApplication::processEvents();
        MyPrepQuestionTable* table = page->questionList()->table();
        auto rows = [table] { return table->findChildren<QWidget*>(QStringLiteral("questionRow")); };
        QVERIFY(!rows().isEmpty());
        QVERIFY2(rows().size() < 60, qPrintable(QString::number(rows().size())));
        // The long first question is cut before it reaches the row, which keeps its height.
        auto* first = table->findChildren<HtmlView*>(QStringLiteral("rowQuestion")).first();
        // Of more than a million characters fewer than 5000 may reach the row, and its height must
        // equal that of the short row after it.
        QVERIFY(first->fragment().size() < 5000);
        QCOMPARE(rows().first()->height(), rows().at(1)->height());

        QScrollBar* bar = table->rows()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        // The property counts rows from 0 over the whole page, so the last of 10,000 is 9999. The
        // largest is sought because the rows may not be found in the order they stand in.
        int lastRow = -1;
        for (QWidget* row : rows())
            lastRow = std::max(lastRow, row->property("row").toInt());
        QCOMPARE(lastRow, 9999);
        QVERIFY(rows().size() < 60);
    }

    // The next page asked for with the rows scrolled: the page that comes
    // shows at the same place, its own rows made there, also with the
    // keyboard on a row.
    void nextPageComesAtTheSamePlace_data()
    {
        QTest::addColumn<bool>("focusInRow");
        QTest::newRow("focus on the pager") << false;
        QTest::newRow("focus on a row") << true;
    }
    void nextPageComesAtTheSamePlace()
    {
        QFETCH(bool, focusInRow);
        // Page 1 has the ids 1001 to 1060 and page 2 has 2001 to 2060, and the texts name their
        // page. Both replies have 60 rows, so the same place exists in either, and a text tells
        // which page a row came from.
        const auto pageOf = [](int page) {
            nlohmann::ordered_json questions = nlohmann::ordered_json::array();
            for (int i = 1; i <= 60; ++i)
                questions.push_back({{"question_id", page * 1000 + i},
                                     {"question__question", "<p>Page " + std::to_string(page) + " question " +
                                                                std::to_string(i) + "</p>"}});
            return nlohmann::ordered_json{{"total_questions", 600}, {"questions", questions}}.dump();
        };
        m_service->reply("/myprep_questions", 200, pageOf(1));
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        page->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        MyPrepQuestionTable* table = page->questionList()->table();
        QScrollBar* bar = table->rows()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Half way down, so a jump to the top and one to the end would both show.
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        // A row counts when the middle of its text lies in the viewport, which leaves out rows
        // made above or below it. The texts are sorted because new rows may not be found in the
        // order they stand in.
        const auto rowsInView = [table] {
            QStringList texts;
            const QRect view = table->rows()->viewport()->rect();
            for (auto* text : table->findChildren<HtmlView*>(QStringLiteral("rowQuestion"))) {
                const QRect place(text->mapTo(table->rows()->viewport(), QPoint(0, 0)), text->size());
                if (text->isVisible() && view.contains(place.center()))
                    texts << text->toPlainText();
            }
            texts.sort();
            return texts;
        };
        QWidget* focused = nullptr;
        if (focusInRow) {
            // The bookmark of a row whole in view.
            const QRect view = table->rows()->viewport()->rect();
            // The bookmark's parent is taken as the row. Rows cut off at an edge are passed over,
            // as focusing one could scroll the list; of those whole in view the last one found is
            // used.
            for (auto* bookmark : table->findChildren<QPushButton*>(QStringLiteral("bookmark"))) {
                QWidget* row = bookmark->parentWidget();
                if (view.contains(QRect(row->mapTo(table->rows()->viewport(), QPoint(0, 0)), row->size())))
                    focused = bookmark;
            }
            QVERIFY(focused);
            focused->setFocus(Qt::TabFocusReason);
            QVERIFY(focused->hasFocus());
        }
        QApplication::processEvents();
        // Read after the focus is set and the events have run, so a scroll caused by the focus
        // does not count as a change of place.
        const int at = bar->value();
        QVERIFY(at > 0);
        const QStringList before = rowsInView();
        QVERIFY(!before.isEmpty());

        devserver::ScriptedReply next;
        next.body = pageOf(2);
        // The gate holds the reply until openGate(), which leaves time to see the busy sign for
        // certain. Without it the page could come before the check.
        next.gate = "next";
        m_service->scriptOnce("/myprep_questions", next);
        page->questionList()->requestPage(2);
        QTRY_VERIFY(table->findChild<QWidget*>(QStringLiteral("questionsBusy"))->isVisible());
        m_service->openGate("next");
        QVERIFY(settled());
        // The view keeps its own mark of a page on its way besides the provider's flag, so both
        // have to end before the rows are compared.
        QTRY_VERIFY(!page->questionList()->pageLoadInFlight());
        QTRY_VERIFY(table->rows()->isVisible());
        QApplication::processEvents();
        QCOMPARE(bar->value(), at);
        QStringList expected = before;
        // "Page 1 question 25" becomes "Page 2 question 25". The same question numbers must be in
        // view, with the texts of the new page.
        expected.replaceInStrings(QStringLiteral("Page 1 "), QStringLiteral("Page 2 "));
        QTRY_COMPARE(rowsInView(), expected);
        // The keyboard stays on the rows.
        if (focusInRow) {
            // The rows are new, so the focus is not expected on the same bookmark but anywhere
            // inside the rows.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && table->rows()->isAncestorOf(focus));
        }
    }

    void pagerSendsOnePageAtATimeAndSurvivesAFailure()
    {
        prep().resetStudentData(); // a student's first list
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        // The first page on its way shows a spinner, not "No Data".
        devserver::ScriptedReply first;
        first.body =
            R"({"total_questions": 200, "questions": [{"question_id": 9000, "question__question": "<p>First</p>"}]})";
        first.gate = "first";
        m_service->scriptOnce("/myprep_questions", first);
        page->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QTRY_VERIFY(page->questionList()->findChild<QWidget*>(QStringLiteral("questionsLoading"))->isVisible());
        QVERIFY(!page->questionList()->findChild<QLabel*>(QStringLiteral("questionsEmpty"))->isVisible());
        m_service->openGate("first");
        QVERIFY(settled());
        PagerBar* pager = page->questionList()->pager();

        // A second tap before the page has come changes nothing.
        m_service->clearRequests();
        devserver::ScriptedReply slow;
        slow.body =
            R"({"total_questions": 200, "questions": [{"question_id": 9001, "question__question": "<p>Late</p>"}]})";
        slow.gate = "page";
        m_service->scriptOnce("/myprep_questions", slow);
        QVERIFY(pager->click("Next"));
        QVERIFY(page->questionList()->pageLoadInFlight());
        QCOMPARE(prep().currentPage(), 2);
        // click() tells whether the pager had such a button. Next is tried first and 3 only if
        // that fails, so one tap follows while page 2 is held back; it is neither sent now nor
        // kept for later, which the count of one request shows once the gate is open.
        QVERIFY(pager->click("Next") || pager->click("3"));
        m_service->openGate("page");
        QVERIFY(settled());
        QTRY_VERIFY(!page->questionList()->pageLoadInFlight());
        QCOMPARE(m_service->requestsTo("/myprep_questions").size(), std::size_t(1));
        QCOMPARE(prep().currentPage(), 2);
        QCOMPARE(pager->buttonTexts().first(), QStringLiteral("Prev"));

        // A page that cannot be read, an error reply without questions, or
        // one whose rows have no question to show or no list at all, says so,
        // not "No Data", with no pager under it and no row; its retry asks for
        // the same page again, and the pager comes back with the page.
        auto* failure = page->questionList()->findChild<LoadFailurePanel*>(QStringLiteral("questionsFailure"));
        // Seven replies that give no page. One has an error code; the other six come with 200 and
        // fail on their content, from rows without a question to a body that is just null.
        const QList<std::pair<int, std::string>> unusable{
            {200, R"({"total_questions": 200, "questions": [{"question_id": "x"}]})"},
            {500, R"({"message": "Server Error"})"},
            {200, R"({"total_questions": 200, "questions": [{}, {}]})"},
            {200,
             R"({"total_questions": null, "questions": [{"question_id": null, "question__question": null}]})"},
            {200, R"({"total_questions": 200, "questions": null})"},
            {200, "{}"},
            {200, "null"},
        };
        for (const auto& [status, body] : unusable) {
            m_service->reply("/myprep_questions", status, body);
            // In the first round the pager still shows, and a tap on 3 asks for that page. The
            // failure then hides the pager, so from the second round on the panel's retry asks for
            // page 3 again.
            if (failure->isVisible())
                tap(failure->retryButton());
            else
                QVERIFY(pager->click("3"));
            QVERIFY(settled());
            QTRY_VERIFY(!page->questionList()->pageLoadInFlight());
            QTRY_VERIFY2(failure->isVisible(), body.c_str());
            QVERIFY(!page->questionList()->findChild<QLabel*>(QStringLiteral("questionsEmpty"))->isVisible());
            QVERIFY(!page->questionList()->table()->isVisible());
            QVERIFY(!pager->isVisible());
        }
        m_service->clearScripts();
        m_service->clearRequests();
        tap(failure->retryButton());
        QVERIFY(settled());
        QCOMPARE(m_service->requestsTo("/myprep_questions").size(), std::size_t(1));
        // Seven failures and the retries between them have not moved the page on: it is still the
        // one first tapped.
        QCOMPARE(prep().currentPage(), 3);
        QTRY_VERIFY(page->questionList()->table()->isVisible());
        QVERIFY(pager->isVisible());
        QVERIFY(pager->buttonTexts().contains("Next"));
        m_service->clearRequests();
        // A normal tap works again, which shows that the failed loads left no page marked as on
        // its way.
        QVERIFY(pager->click("4"));
        QVERIFY(settled());
        QCOMPARE(m_service->requestsTo("/myprep_questions").size(), std::size_t(1));
        QTRY_COMPARE(page->questionList()->table()->findChildren<QWidget*>(QStringLiteral("questionRow")).size(),
                     10);
    }

    void questionDialogShowsAnswersAndSolution()
    {
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        loadMyPrep();
        page->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        const MyPrepQuestions first = *prep().questionAt(0);
        const int correct = first.questionCorrectAnswer->toInt();
        // Options are numbered from 1, and an empty answer would mean none was chosen; std::stoi()
        // throws on an empty text, so that case becomes 0. The index chosen - 1 below needs a real
        // answer, which a question in the list of wrong ones has.
        const int chosen =
            first.answerId->get<std::string>() == "" ? 0 : std::stoi(first.answerId->get<std::string>());
        tap(page->questionList()->table()->findChildren<QPushButton*>(QStringLiteral("openQuestion")).first());
        MyPrepQuestionDialog* dialog = page->questionList()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(visibleTexts(dialog).contains("Question: 1"));

        const QString green = MyPrepQuestionDialog::frameColour(int(MyPrepQuestions::OptionMark::Right)).name();
        const QString red = MyPrepQuestionDialog::frameColour(int(MyPrepQuestions::OptionMark::Wrong)).name();
        QList<QString> frames = optionFrames(dialog);
        QCOMPARE(frames.size(), 4);
        QCOMPARE(frames.at(chosen - 1), red);
        // Before the answer is asked for, the student's wrong choice is red but the right option
        // must not give itself away. With 2 chosen and 3 correct, index 1 is red and index 2 is
        // anything but green; the toggle then turns index 2 green and leaves index 1.
        QVERIFY(frames.at(correct - 1) != green);
        auto* toggle = dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"));
        QCOMPARE(toggle->text(), QStringLiteral("View Answer"));
        toggle->click();
        frames = optionFrames(dialog);
        QCOMPARE(frames.at(correct - 1), green);
        QCOMPARE(frames.at(chosen - 1), red);
        // Found again by name, as the dialog may have rebuilt its contents after the click.
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("answerToggle"))->text(),
                 QStringLiteral("Hide Answer"));
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_question_dialog")).isEmpty());

        dialog->findChild<QPushButton*>(QStringLiteral("textSolution"))->click();
        QVERIFY(dialog->explanation() && dialog->explanation()->isVisible());
        QVERIFY(qobject_cast<ReviewExplanationPanel*>(dialog->explanation()->panel()));
        QCOMPARE(dialog->explanation()->panel()->width(), m_window->width() / 2);
        QVERIFY(visibleTexts(dialog->explanation()).contains("Explanation"));
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_text_solution")).isEmpty());
        dialog->explanation()->close();

        // The backdrop does not close the dialog; its cross does.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(dialog->isVisible());
        tap(dialog->findChild<QWidget*>(QStringLiteral("questionClose")));
        QTRY_VERIFY(!page->questionList()->dialog());
    }

    void questionWithUnreadableOptionsStillOpens()
    {
        // The options here are a plain sentence that yields no option to frame. The question must
        // still open, with its answer button, rather than not at all.
        m_service->reply("/myprep_questions", 200, R"({"total_questions": 1, "questions": [
            {"question_id": 1, "question__question": "<p>Which is larger?</p>", "question__options": "A or B",
             "answer_id": "", "is_right": 0, "question__correct_answer": "2"}]})");
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        page->openList(MyPrepsProvider::Skipped, QStringLiteral("Skipped questions"));
        QVERIFY(settled());
        page->questionList()->openQuestion(0);
        MyPrepQuestionDialog* dialog = page->questionList()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(optionFrames(dialog).isEmpty());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("answerToggle")));
    }

    void bookmarkFlipsBackWhenTheSaveFails()
    {
        auto* page =
            static_cast<MyPrepDesktopPage*>(show(new MyPrepDesktopPage(prep(), lectures(), menu()), {1280, 720}));
        page->openList(MyPrepsProvider::Bookmarked, QStringLiteral("Bookmarked questions"));
        QVERIFY(settled());
        auto bookmark = [page] {
            // Looked up anew on each call, since loading the list again can replace the row and
            // its button.
            return page->questionList()->table()->findChildren<QPushButton*>(QStringLiteral("bookmark")).first();
        };
        QCOMPARE(bookmark()->property("saved").toBool(), true);
        m_service->hold("/save_question", "save", 200, R"({"success": false})");
        bookmark()->click();
        // The reply is held back here, so this is the state right after the tap: the button flips
        // at once, without waiting for the service. The refusal comes with code 200 and is read
        // from its success field, and then the button must flip back.
        QCOMPARE(bookmark()->property("saved").toBool(), false);
        m_service->openGate("save");
        QTRY_COMPARE(bookmark()->property("saved").toBool(), true);
        QVERIFY(m_messenger.messages.contains(QStringLiteral("Something Went to Be Wrong ")));

        // A save that goes through sticks: the list loaded again shows it.
        m_service->clearScripts();
        bookmark()->click();
        QTRY_COMPARE(m_service->requestsTo("/save_question").size(), std::size_t(2));
        // The save has come back before the list is asked for again.
        QTRY_COMPARE(Api::HttpExchange::unfinishedCount(), 0);
        QVERIFY(waitFor(prep().requestPage(1)));
        QCOMPARE(bookmark()->property("saved").toBool(), prep().questionAt(0)->isSaved == 1);
        // The second save takes the bookmark away, so in the reloaded list of bookmarked questions
        // number 5001 must not stand first.
        QVERIFY(prep().questionAt(0)->questionId != 5001);
    }

    void mobilePageAndItsBackSteps()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        auto* pages = new PageNavigator;
        // A page under the shell, so the stack's depth shows whether going back closes or opens
        // anything.
        pages->push(new QWidget);
        show(pages, {400, 820});
        // The shell's navigator over this stack: the page asks it for the shell.
        AppNavigator navigator(pages);
        auto* shell = new MyBottomBarPage(state<LectureProveder>(), state<AllTestListProveder>(),
                                          state<AllAnalysisProvider>(), state<MyPrepsProvider>(), 4);
        pages->push(shell);
        QTRY_VERIFY(shell->isVisible());
        auto* myPrep = qobject_cast<MyPrepMobile*>(shell->shownPage());
        QVERIFY(myPrep);
        // From here on the registry's navigator is the fixture's recorder. A page opened by name
        // would be noted in pageNames(), which must be empty at the end.
        StateRegistry::instance().setNavigator(&m_navigator);
        loadMyPrep();
        QVERIFY(visibleTexts(myPrep).contains("Optimize My Prep"));
        QCOMPARE(myPrep->findChild<QLabel*>(QStringLiteral("myPrepTitle"))->font().pixelSize(), 16);
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_mobile_insights")).isEmpty());

        tap(listCard(myPrep, "Skipped questions"));
        QVERIFY(settled());
        QCOMPARE(myPrep->viewMode(), 1);
        QVERIFY(visibleTexts(myPrep).contains("Skipped questions"));
        QCOMPARE(myPrep->questionList()->findChild<QComboBox*>(QStringLiteral("sectionFilter"))->placeholderText(),
                 QStringLiteral("Select"));
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_mobile_list")).isEmpty());
        myPrep->questionList()->openQuestion(0);
        QVERIFY(myPrep->questionList()->dialog()->isVisible());
        QVERIFY(!screenshot(m_window, QStringLiteral("myprep_mobile_question")).isEmpty());
        tap(myPrep->questionList()->dialog()->findChild<QWidget*>(QStringLiteral("questionClose")));

        // Another tab and back: the insight view again.
        shell->onItemTapped(2);
        shell->onItemTapped(4);
        // The page object is the same as before the switch, so myPrep stays usable; coming back to
        // the tab starts its loads and resets the page from list to insights.
        QVERIFY(settled());
        QTRY_VERIFY(myPrep->isVisible());
        QCOMPARE(myPrep->viewMode(), 0);

        // Back from a list: the insight view; back from there: this shell's Home tab, no new shell.
        myPrep->openList(MyPrepsProvider::Wrong, QStringLiteral("Wrong answers"));
        QVERIFY(settled());
        myPrep->goBack();
        QCOMPARE(myPrep->viewMode(), 0);
        const int depth = pages->depth();
        // Two steps back: the first closes the list within the page, the second chooses tab 0 in
        // the shell that is already there. The depth is taken between them and must not change, as
        // a second shell would add one.
        myPrep->goBack();
        QTRY_COMPARE(shell->selectedIndex(), 0);
        QCOMPARE(pages->depth(), depth);
        QVERIFY(pages->top() == shell);
        QVERIFY(m_navigator.pageNames().isEmpty());
        QVERIFY(settled());
        // Going to Home starts its lectures, and settled() does not cover those. The wait keeps
        // that load from outliving the shell and the local navigator.
        QTRY_VERIFY(!state<LectureProveder>().live().todayLoading());
    }

    void titleSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("600") << 600.0 << 16;
        QTest::newRow("601") << 601.0 << 25;
    }
    void titleSize()
    {
        QFETCH(double, width);
        QFETCH(int, size);
        // The limit belongs to the smaller size: 600 still gives 16 and 601 gives 25.
        QCOMPARE(MyPrepMobile::titleSize(width), size);
    }
};

QTEST_MAIN(MyPrepPagesTest)
#include "tst_myprep_pages.moc"
