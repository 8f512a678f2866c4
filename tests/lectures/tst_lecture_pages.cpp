#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

#include "AppStates.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/DesktopCounsellingScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "FakeService.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "Screens/LectureHomePage.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/MobilePastLectureScreen.h"
#include "SignedInFixture.h"
#include "StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "TopicsDetailsModel.h"
#include "Widgets/DeviceConfirmDialog.h"
#include "Widgets/LectureActions.h"
#include "Widgets/LectureRules.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PastLectureGroups.h"
#include "Widgets/SectionGrid.h"
#include "Widgets/TopicCardList.h"
#include "Widgets/UpcomingLectures.h"
#include "WireHelpers.h"

using json = nlohmann::ordered_json;
using LectureRules::PlayStep;

namespace {

// Waits until the operation has ended, whatever its outcome.
template <class T> bool finished(QFuture<T> future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000);
}

std::optional<json> value(const char* text)
{
    if (!text)
        return std::nullopt;
    return json::parse(text);
}

template <class T> T* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Lets new children show and lay out, then saves the page.
bool shot(QWidget* page, const char* name)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return !TestSupport::saveScreenshot(page, QLatin1String(name)).isEmpty();
}

QPushButton* buttonNamed(QWidget* in, const char* name)
{
    return in->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

Q_DECLARE_METATYPE(PlayStep)

class LecturePagesTest : public SignedInFixture
{
    Q_OBJECT

    // The pages and dialogs opened, in order.
    QStringList opened() const
    {
        QStringList names;
        for (const QString& event : m_navigator.events) {
            if (event.startsWith(QLatin1String("push:")) || event.startsWith(QLatin1String("open:")))
                names << event.mid(5);
        }
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // A dialog that ends its own operation closes, as in the shell.
        m_navigator.closesWidgets = true;
    }
    void cleanupTestCase()
    {
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
    }
    void init()
    {
        setUpEach();
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::examName = QStringLiteral("CAT");
        Constant::examCategoryId = 1;
        Constant::courseListMode = 0;
    }

    // PLAY of a past lecture: the first rule that applies acts.
    void pastPlayRules_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("courseAccess");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("message");
        QTest::addColumn<PlayStep>("step");
        QTest::newRow("no video, no course") << false << "1" << 1 << "\"\"" << PlayStep::Nothing;
        QTest::newRow("course_access 1") << true << "1" << 1 << "\"\"" << PlayStep::CourseRefusal;
        QTest::newRow("course_access \"true\"") << true << "\"true\"" << 1 << "\"\"" << PlayStep::CourseRefusal;
        QTest::newRow("no course_access") << true << "" << 1 << "\"\"" << PlayStep::CourseRefusal;
        QTest::newRow("bound, no message") << true << "true" << 1 << "\"\"" << PlayStep::Play;
        QTest::newRow("access 1 with message") << true << "true" << 1 << "\"Other device\"" << PlayStep::Confirm;
        QTest::newRow("access 0 with message") << true << "true" << 0 << "\"Other device\"" << PlayStep::Message;
        QTest::newRow("access 0 no message") << true << "true" << 0 << "\"\"" << PlayStep::Confirm;
        QTest::newRow("message missing, access 1") << true << "true" << 1 << "" << PlayStep::Confirm;
        QTest::newRow("access 2") << true << "true" << 2 << "\"x\"" << PlayStep::Confirm;
    }
    void pastPlayRules()
    {
        QFETCH(bool, video);
        QFETCH(QString, courseAccess);
        QFETCH(int, access);
        QFETCH(QString, message);
        QFETCH(PlayStep, step);
        LiveLectureModel::Data lecture;
        if (video)
            lecture.videos = QStringLiteral("http://127.0.0.1/v.mp4");
        const QByteArray course = courseAccess.toUtf8(), text = message.toUtf8();
        QCOMPARE(LectureRules::pastPlay(lecture, value(course.isEmpty() ? nullptr : course.constData()), access,
                                        value(text.isEmpty() ? nullptr : text.constData())),
                 step);
    }

    // The play button of a topic's video under the one-device rule.
    void topicPlayRules_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("bound");
        QTest::addColumn<PlayStep>("step");
        QTest::newRow("course_access 1")
            << QByteArray(R"({"access":1,"message":""})") << true << 0 << PlayStep::CourseRefusal;
        QTest::newRow("direct") << QByteArray(R"({"access":1,"message":"","course_access":true})") << true << 0
                                << PlayStep::Play;
        QTest::newRow("direct without video")
            << QByteArray(R"({"access":1,"message":"","course_access":true})") << false << 0 << PlayStep::Nothing;
        QTest::newRow("message, unbound")
            << QByteArray(R"({"access":1,"message":"m","course_access":true})") << true << 0 << PlayStep::Message;
        QTest::newRow("message, bound")
            << QByteArray(R"({"access":1,"message":"m","course_access":true})") << true << 1 << PlayStep::Confirm;
        QTest::newRow("access 0, no message")
            << QByteArray(R"({"access":0,"message":"","course_access":true})") << true << 0 << PlayStep::Confirm;
        QTest::newRow("no message key, unbound")
            << QByteArray(R"({"access":1,"course_access":true})") << true << 0 << PlayStep::Message;
        QTest::newRow("no message key, bound")
            << QByteArray(R"({"access":1,"course_access":true})") << true << 1 << PlayStep::Confirm;
    }
    void topicPlayRules()
    {
        QFETCH(QByteArray, details);
        QFETCH(bool, video);
        QFETCH(int, bound);
        QFETCH(PlayStep, step);
        QCOMPARE(
            LectureRules::topicPlay(video, TopicsDetailsModel::fromJson(json::parse(details.constData())), bound),
            step);
    }

    void noticesAndTexts()
    {
        auto details = [](const char* text) { return TopicsDetailsModel::fromJson(json::parse(text)); };
        QVERIFY(!LectureRules::holdOn(details(R"({})")));
        QVERIFY(!LectureRules::holdOn(details(R"({"bmocks":[]})")));
        QVERIFY(LectureRules::holdOn(details(R"({"bmocks":[{"is_end":1},{"is_end":2}]})")));
        QVERIFY(LectureRules::holdOn(details(R"({"bmocks":[{"is_end":1},{}]})")));
        QVERIFY(!LectureRules::holdOn(details(R"({"bmocks":[{"is_end":0},{"is_end":1}]})")));
        QVERIFY(!LectureRules::headsUp(details(R"({"data":[]})")));
        QVERIFY(LectureRules::headsUp(details(R"({"data":[{"accesses":[1]},{"accesses":[]}]})")));
        QVERIFY(LectureRules::headsUp(details(R"({"data":[{"id":1}]})")));
        QVERIFY(!LectureRules::headsUp(details(R"({"data":[{"accesses":[{"seconds":10}]}]})")));
        SectionTestList test = SectionTestList::fromJson(
            json::parse(R"({"total_questions":25,"total_marks":75,"percentile":87.5,"test_date":"2025-09-07"})"));
        QCOMPARE(LectureRules::figuresLine(test, true),
                 QStringLiteral("25 Questions | 75 Marks | Percentile%:87.5 "));
        QCOMPARE(LectureRules::figuresLine(test, false), QStringLiteral("25 Questions | 75 Marks "));
        QCOMPARE(LectureRules::releaseDate(test), QStringLiteral("Sep 7, 2025 "));
        test.testDate = QStringLiteral("soon");
        QCOMPARE(LectureRules::releaseDate(test), QStringLiteral("soon "));
        QCOMPARE(LectureRules::pastDateLine(QStringLiteral("2025-01-04"), QStringLiteral("14:30:00")),
                 QStringLiteral("4th Jan 2:30 PM"));
        QCOMPARE(LectureRules::pastDateLine(QStringLiteral("2025-01-22"), std::nullopt),
                 QStringLiteral("22nd Jan 12:00 AM"));
        QCOMPARE(LectureRules::pastDateLine(std::nullopt, QStringLiteral("7pm")), QStringLiteral("7pm"));
        QCOMPARE(SectionGrid::columnsFor(1250), 2);
        QCOMPARE(SectionGrid::columnsFor(1251), 3);
        QCOMPARE(SectionGrid::accent(6), SectionGrid::accent(0));
    }

    // JOIN: course access (a JSON true) or a lecture open to all joins;
    // anything else opens the course page in its invitation mode.
    void joinRules_data()
    {
        QTest::addColumn<QByteArray>("courseAccess");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("joins");
        QTest::newRow("true, course") << QByteArray("true") << "course" << true;
        QTest::newRow("1, open to all") << QByteArray("1") << "open_for_all" << true;
        QTest::newRow("1, course") << QByteArray("1") << "course" << false;
        QTest::newRow("false, Open_For_All") << QByteArray("false") << "Open_For_All" << false;
    }
    void joinRules()
    {
        QFETCH(QByteArray, courseAccess);
        QFETCH(QString, type);
        QFETCH(bool, joins);
        m_service->reply("/upcoming_lectures", 200,
                         R"({"access":1,"course_access":)" + courseAccess.toStdString() + R"(,"data":[]})");
        QVERIFY(finished(state<LectureProveder>().loadUpcomingLecturesData(1)));
        m_service->clearRequests();
        LiveLectureModel::Data lecture;
        lecture.id = 501;
        lecture.lectureType = type;
        lecture.url = QStringLiteral("https://meet.vantrel.example/j/880501");
        QObject context;
        LectureActions::join(lecture, &context);
        if (joins) {
            QTRY_COMPARE(m_service->requestsTo("/join_lecture").size(), std::size_t(1));
            QTRY_COMPARE(m_service->requestsTo("/record-activity").size(), std::size_t(1));
            QCOMPARE(Constant::courseListMode, 0);
        } else {
            QCOMPARE(Constant::courseListMode, 1);
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
            QTest::qWait(0);
            QVERIFY(m_service->requestsTo("/join_lecture").empty());
        }
    }

    // Every course refusal of the Learn pages, both forms, says which texts
    // the course page shows (1 only for a refused join) and loads the course
    // list, whatever a refusal before it had set.
    void courseRefusalsSetTheirModeAndLoadCourses_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("mode");
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::newRow(qPrintable(QStringLiteral("join, %1").arg(form))) << "join" << desktop << 1;
            QTest::newRow(qPrintable(QStringLiteral("foundation video, %1").arg(form)))
                << "foundation" << desktop << 0;
            QTest::newRow(qPrintable(QStringLiteral("basic test start, %1").arg(form))) << "start" << desktop << 0;
            QTest::newRow(qPrintable(QStringLiteral("past lecture, %1").arg(form))) << "past" << desktop << 0;
        }
    }
    void courseRefusalsSetTheirModeAndLoadCourses()
    {
        QFETCH(QString, opener);
        QFETCH(bool, desktop);
        QFETCH(int, mode);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        auto& lectures = state<LectureProveder>();
        m_service->reply("/upcoming_lectures", 200, R"({"access":1,"course_access":false,"data":[]})");
        m_service->reply("/topic_data", 200,
                         R"({"success":true,"access":1,"message":"","course_access":false,)"
                         R"("foundation_videos":[{"id":5,"video_title":"Basics","video_file":"v/a.mp4"}],)"
                         R"("bmocks":[{"id":8,"mock_title":"Basic test","is_end":2}]})");
        m_service->reply(
            "/past_lectures", 200,
            R"({"access":1,"message":"","course_access":false,)"
            R"("data":[{"id":9,"title":"T","videos":"https:\/\/x.example\/v.mp4","lacture_date":"2025-01-04"}]})");
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QVERIFY(finished(lectures.loadTopicDetails(111, 1)));
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        m_service->clearRequests();
        Constant::courseListMode = 1 - mode;
        QWidget page;
        if (opener == QLatin1String("join")) {
            LiveLectureModel::Data lecture;
            lecture.id = 501;
            lecture.lectureType = QStringLiteral("course");
            LectureActions::join(lecture, &page);
        } else if (opener == QLatin1String("foundation")) {
            LectureActions::playFoundation(lectures.topicDetails().foundationVideos->first(), QStringLiteral("A"),
                                           &page);
        } else if (opener == QLatin1String("start")) {
            LectureActions::start(lectures.topicDetails().bmocks->first(), false, &page);
        } else {
            LectureActions::playPast(lectures.pastLectures().first(), &page);
        }
        QCOMPARE(Constant::courseListMode, mode);
        QTRY_COMPARE(m_service->requestsTo("/get-courses").size(), std::size_t(1));
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
        else
            QCOMPARE(opened().last(), QStringLiteral("CoursesScreen"));
        QVERIFY(m_service->requestsTo("/join_lecture").empty());
        state<MenueProveder>().updateScreen(QStringLiteral("NewLecture"));
    }

    // A topic whose details fail shows its failure and "Retry" in its card,
    // never the rows or the PLAY of the topic opened before.
    void failedTopicDetailsShowRetryInTheCard()
    {
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("TopicList"));
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))));
        DesktopLectureScreen page;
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
        auto* list = new TopicCardList(true, &window);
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

    // The Learn page's strip marks its pages with 30 x 5 bars.
    void upcomingStripMarksPagesWithBars()
    {
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        UpcomingLectures upcoming(true);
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
    void failedLearnListsSaySo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("desktop");
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("upcoming lectures, %s", form) << QStringLiteral("/upcoming_lectures") << desktop;
            QTest::addRow("syllabus, %s", form) << QStringLiteral("/exam_sections") << desktop;
        }
        for (const bool desktop : {true, false})
            QTest::addRow("topics, %s", desktop ? "desktop" : "mobile")
                << QStringLiteral("/section_topics") << desktop;
        // One list serves both forms.
        QTest::addRow("previous lectures") << QStringLiteral("/past_lectures") << true;
    }
    void failedLearnListsSaySo()
    {
        QFETCH(QString, path);
        QFETCH(bool, desktop);
        auto& lectures = state<LectureProveder>();
        const bool upcoming = path == QLatin1String("/upcoming_lectures");
        const bool past = path == QLatin1String("/past_lectures");
        const bool topics = path == QLatin1String("/section_topics");
        std::unique_ptr<QWidget> area;
        if (upcoming)
            area = std::make_unique<UpcomingLectures>(desktop);
        else if (past)
            area = std::make_unique<PastLectureGroups>();
        else if (topics)
            area = std::make_unique<TopicCardList>(desktop);
        else
            area = std::make_unique<SectionGrid>(desktop);
        area->resize(desktop ? 900 : 380, 300);
        area->show();
        const auto load = [&] {
            return upcoming ? lectures.loadUpcomingLecturesData(1)
                   : past   ? lectures.loadPastLecturesData(1)
                   : topics ? lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"))
                            : lectures.loadExamSectionsList(1);
        };
        m_service->reply(path.toStdString(), 500, "unavailable");
        QVERIFY(finished(load()));
        QWidget* failed = area->findChild<LoadFailurePanel*>();
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        if (upcoming)
            QVERIFY(!area->findChild<QLabel*>(QStringLiteral("upcomingEmpty"))->isVisible());
        QVERIFY(shot(area.get(),
                     qPrintable(QStringLiteral("learn_failed_%1_%2")
                                    .arg(path.mid(1))
                                    .arg(desktop ? QStringLiteral("desktop") : QStringLiteral("mobile")))));
        m_service->clearScripts();
        m_service->clearRequests();
        failed->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QTRY_COMPARE(m_service->requestsTo(path.toStdString()).size(), std::size_t(1));
        QTRY_VERIFY(upcoming ? !lectures.upcomingLoading()
                    : past   ? !lectures.pastLoading() && !lectures.pastFailed()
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

    // The confirmation: "Yes" posts the binding and opens the video; each "Yes"
    // of a later tap under the same values posts again; a refusal plays nothing.
    void yesPostsAgain()
    {
        auto& lectures = state<LectureProveder>();
        m_service->reply(
            "/past_lectures", 200,
            R"({"access":1,"message":"Watch on one device","course_access":true,)"
            R"("data":[{"id":9,"title":"T","videos":"http:\/\/127.0.0.1\/v.mp4","lacture_date":"2025-01-04"}]})");
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QWidget page;
        page.resize(800, 600);
        page.show();
        const LiveLectureModel::Data lecture = lectures.pastLectures().first();
        for (int round = 1; round <= 2; ++round) {
            LectureActions::playPast(lecture, &page);
            DeviceConfirmDialog* dialog = openDialog<DeviceConfirmDialog>();
            QVERIFY(dialog);
            QPointer<DeviceConfirmDialog> watch(dialog);
            buttonNamed(dialog, "confirmYes")->click();
            buttonNamed(dialog, "confirmYes")->click(); // a second tap while the binding runs is ignored
            QTRY_VERIFY(!watch);
            QTRY_COMPARE(opened().count(QStringLiteral("CustomAlertDialog")), round);
            QCOMPARE(m_service->requestsTo("/access-lecture").size(), std::size_t(round));
        }
        const QVariantMap video = m_navigator.lastDialogArguments(); // of the alert
        QCOMPARE(video.value("id").toInt(), 9);
        QCOMPARE(video.value("url").toString(), QStringLiteral("http://127.0.0.1/v.mp4"));
        QCOMPARE(video.value("tracking").toInt(), 1);
        QCOMPARE(video.value("type").toString(), QStringLiteral("lecture"));
        QCOMPARE(lectures.lectureDeviceAccess(), 1);

        // "No" posts nothing.
        LectureActions::playPast(lecture, &page);
        buttonNamed(openDialog<DeviceConfirmDialog>(), "confirmNo")->click();
        QCOMPARE(m_service->requestsTo("/access-lecture").size(), std::size_t(2));

        // A refusal shows "data" and plays nothing.
        m_service->reply("/access-lecture", 200, R"({"success":false,"data":"Bound to another device"})");
        LectureActions::playPast(lecture, &page);
        buttonNamed(openDialog<DeviceConfirmDialog>(), "confirmYes")->click();
        QTRY_COMPARE(m_messenger.messages, QStringList({"Bound to another device"}));
        QTRY_VERIFY(!openDialog<DeviceConfirmDialog>());
        QCOMPARE(opened().count(QStringLiteral("CustomAlertDialog")), 2);
    }

    // The desktop Learn page through its sub-screens, with screenshots.
    void desktopLearnPage()
    {
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("NewLecture"));
        QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
        QVERIFY(finished(lectures.loadExamSectionsList(1)));
        QVERIFY(finished(lectures.loadProgressReport(1)));
        DesktopLectureScreen page;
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
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("DesktopSyllabusTopicDetails")));
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    void counsellingPage()
    {
        QVERIFY(finished(state<LectureProveder>().loadCounselingSessionData()));
        DesktopCounsellingScreen page;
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
        LectureHomePage home;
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
        LectureSyllabusTopicList topics(QStringLiteral("Verbal Ability"));
        topics.resize(400, 820);
        topics.show();
        TopicCardList* list = topics.findChild<TopicCardList*>();
        list->tapCard(0);
        QCOMPARE(lectures.expandedTopic(), 111); // the topic's id on the mobile list
        QTRY_VERIFY(!lectures.topicDetailsLoading());
        QVERIFY(shot(&topics, "lectures_topics_mobile"));

        // Basic "Start" with the latest recorded lecture unwatched: the "Heads Up!" notice.
        m_navigator.clear();
        LectureActions::start(lectures.topicDetails().bmocks->last(), false, &topics);
        QVERIFY(!opened().contains(QStringLiteral("InstructionScreen")));
        // Advanced "Start" behind an unfinished basic test: "Hold on..", code 6 all the same.
        Constant::testTypeCode = 0;
        LectureActions::start(lectures.topicDetails().amocks->first(), true, &topics);
        QCOMPARE(Constant::testTypeCode, 6);
        QVERIFY(!opened().contains(QStringLiteral("InstructionScreen")));
        // Basic "Continue" on the mobile list never shows a notice.
        LectureActions::resume(lectures.topicDetails().bmocks->last(), false, &topics);
        QCOMPARE(opened().last(), QStringLiteral("InstructionScreen"));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        }

        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        MobilePastLectureScreen past;
        past.resize(400, 820);
        past.show();
        QVERIFY(shot(&past, "lectures_past_mobile"));
    }
};

QTEST_MAIN(LecturePagesTest)
#include "tst_lecture_pages.moc"
