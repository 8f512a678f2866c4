// What the lecture actions do: PLAY of a past lecture or a topic's video, JOIN,
// the course refusals, the confirmation's Yes, and the notices they show.
#include "Account/ServiceUnreachable.h"
#include "LecturePagesFixture.h"

class LectureActionsTest : public LecturePagesFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase once for the suite, but init before every test function and again
    // before every data row, so each row starts with a courseListMode of 0.
    void initTestCase() { initSuite(); }
    // The registry is a singleton and outlives this test object, so its navigator and messenger
    // pointers are cleared before the fixture's members go away.
    void cleanupTestCase() { cleanupSuite(); }
    void init() { initEach(); }

    // PLAY of a past lecture: the first rule that applies acts.
    void pastPlayRules_data()
    {
        QTest::addColumn<bool>("video");
        // Course access and message are held as JSON text so that a row can choose the type as
        // well as the value: 1, true and "true" are three different cases. An empty column means
        // the key is absent, while \"\" is a present but empty JSON string.
        QTest::addColumn<QString>("courseAccess");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("message");
        QTest::addColumn<PlayStep>("step");
        // This row would also fail the course check, so it fixes the order: without a video
        // nothing happens, and no course page opens.
        QTest::newRow("no video, no course") << false << "1" << 1 << "\"\"" << PlayStep::Nothing;
        // Only a JSON true grants the course. The number 1, the string "true" and an absent value
        // are all refused.
        QTest::newRow("course_access 1") << true << "1" << 1 << "\"\"" << PlayStep::CourseRefusal;
        QTest::newRow("course_access \"true\"") << true << "\"true\"" << 1 << "\"\"" << PlayStep::CourseRefusal;
        QTest::newRow("no course_access") << true << "" << 1 << "\"\"" << PlayStep::CourseRefusal;
        // Playing at once needs both an access of 1 and a message that is present and empty. The
        // rows below change one of the two and end in a message or a confirmation.
        QTest::newRow("bound, no message") << true << "true" << 1 << "\"\"" << PlayStep::Play;
        QTest::newRow("access 1 with message") << true << "true" << 1 << "\"Other device\"" << PlayStep::Confirm;
        QTest::newRow("access 0 with message") << true << "true" << 0 << "\"Other device\"" << PlayStep::Message;
        QTest::newRow("access 0 no message") << true << "true" << 0 << "\"\"" << PlayStep::Confirm;
        // An absent message is not the same as an empty one: with access 1, "" plays directly, but
        // no message at all asks for confirmation.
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
        // The byte arrays are named locals because value() receives raw pointers into them. An
        // empty column is passed as a null pointer, which becomes nullopt; parsing the empty text
        // would throw instead.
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
        // The device binding is a separate input here, not part of the topic's reply. It decides
        // between a message and a confirmation when the reply carries a message or lacks the key.
        QTest::addColumn<int>("bound");
        QTest::addColumn<PlayStep>("step");
        // The reply has no course_access key, and that alone refuses the course although access is
        // 1 and the message is empty.
        QTest::newRow("course_access 1")
            << QByteArray(R"({"access":1,"message":""})") << true << 0 << PlayStep::CourseRefusal;
        QTest::newRow("direct") << QByteArray(R"({"access":1,"message":"","course_access":true})") << true << 0
                                << PlayStep::Play;
        QTest::newRow("direct without video")
            << QByteArray(R"({"access":1,"message":"","course_access":true})") << false << 0 << PlayStep::Nothing;
        // The same reply gives two results: with bound 0 the student only sees the message, with
        // bound 1 the confirmation is offered.
        QTest::newRow("message, unbound")
            << QByteArray(R"({"access":1,"message":"m","course_access":true})") << true << 0 << PlayStep::Message;
        QTest::newRow("message, bound")
            << QByteArray(R"({"access":1,"message":"m","course_access":true})") << true << 1 << PlayStep::Confirm;
        // An empty message with access 0 leads to the confirmation even when bound is 0, so being
        // unbound blocks only when there is a message or the key is missing.
        QTest::newRow("access 0, no message")
            << QByteArray(R"({"access":0,"message":"","course_access":true})") << true << 0 << PlayStep::Confirm;
        // A missing message key acts like a message with text, not like an empty one: unbound
        // gives Message, bound gives Confirm.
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

    // Checks the small helpers that need neither the service nor a page: the two notices, the text
    // lines and the section grid's layout.
    void noticesAndTexts()
    {
        auto details = [](const char* text) { return TopicsDetailsModel::fromJson(json::parse(text)); };
        // An absent or empty bmocks list gives no notice. With entries, a second one whose is_end
        // is 2 or missing raises it, while the pair 0 then 1 does not.
        QVERIFY(!LectureRules::holdOn(details(R"({})")));
        QVERIFY(!LectureRules::holdOn(details(R"({"bmocks":[]})")));
        QVERIFY(LectureRules::holdOn(details(R"({"bmocks":[{"is_end":1},{"is_end":2}]})")));
        QVERIFY(LectureRules::holdOn(details(R"({"bmocks":[{"is_end":1},{}]})")));
        QVERIFY(!LectureRules::holdOn(details(R"({"bmocks":[{"is_end":0},{"is_end":1}]})")));
        // An empty data list gives no notice. One entry with an empty or missing accesses list is
        // enough to raise it, even beside an entry that has accesses.
        QVERIFY(!LectureRules::headsUp(details(R"({"data":[]})")));
        QVERIFY(LectureRules::headsUp(details(R"({"data":[{"accesses":[1]},{"accesses":[]}]})")));
        QVERIFY(LectureRules::headsUp(details(R"({"data":[{"id":1}]})")));
        QVERIFY(!LectureRules::headsUp(details(R"({"data":[{"accesses":[{"seconds":10}]}]})")));
        SectionTestList test = SectionTestList::fromJson(
            json::parse(R"({"total_questions":25,"total_marks":75,"percentile":87.5,"test_date":"2025-09-07"})"));
        // The flag adds or drops the percentile part. Both forms end in a space, and the
        // comparison is exact, so that space is part of the expected text.
        QCOMPARE(LectureRules::figuresLine(test, true),
                 QStringLiteral("25 Questions | 75 Marks | Percentile%:87.5 "));
        QCOMPARE(LectureRules::figuresLine(test, false), QStringLiteral("25 Questions | 75 Marks "));
        QCOMPARE(LectureRules::releaseDate(test), QStringLiteral("Sep 7, 2025 "));
        // A date that cannot be parsed is shown as it came, still with the trailing space.
        test.testDate = QStringLiteral("soon");
        QCOMPARE(LectureRules::releaseDate(test), QStringLiteral("soon "));
        QCOMPARE(LectureRules::pastDateLine(QStringLiteral("2025-01-04"), QStringLiteral("14:30:00")),
                 QStringLiteral("4th Jan 2:30 PM"));
        // A missing time reads as midnight, so the line ends in 12:00 AM. The day takes its
        // English suffix: 4th above, 22nd here.
        QCOMPARE(LectureRules::pastDateLine(QStringLiteral("2025-01-22"), std::nullopt),
                 QStringLiteral("22nd Jan 12:00 AM"));
        // With no date and a time that cannot be parsed, the raw time is the whole line, without a
        // trailing space.
        QCOMPARE(LectureRules::pastDateLine(std::nullopt, QStringLiteral("7pm")), QStringLiteral("7pm"));
        // The third column starts just above 1250: a width of 1250 still gives two columns, 1251
        // gives three.
        QCOMPARE(SectionGrid::columnsFor(1250), 2);
        QCOMPARE(SectionGrid::columnsFor(1251), 3);
        // The accents repeat, so a section index of 6 gets the same accent as index 0 and a long
        // list needs no further colours.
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
        // The type is compared with case: Open_For_All does not count as open_for_all, so this
        // join is refused.
        QTest::newRow("false, Open_For_All") << QByteArray("false") << "Open_For_All" << false;
    }
    void joinRules()
    {
        QFETCH(QByteArray, courseAccess);
        QFETCH(QString, type);
        QFETCH(bool, joins);
        // The row's text is spliced in without quotes, so the service sends a real JSON true,
        // false or 1. Quoting it would turn every row into a string and lose the difference under
        // test.
        m_service->reply("/upcoming_lectures", 200,
                         R"({"access":1,"course_access":)" + courseAccess.toStdString() + R"(,"data":[]})");
        QVERIFY(finished(state<LectureProveder>().loadUpcomingLecturesData(1)));
        // Drops the request made by the load, so the counts below cover only what join() sends.
        m_service->clearRequests();
        LiveLectureModel::Data lecture;
        lecture.id = 501;
        lecture.lectureType = type;
        lecture.url = QStringLiteral("https://meet.vantrel.example/j/880501");
        QObject context;
        StartedRequests started;
        actions().join(lecture, &context);
        if (joins) {
            // A join that goes through sends two requests, one to join and one to record the
            // activity, and leaves courseListMode at the 0 set by init.
            QTRY_COMPARE(m_service->requestsTo("/join_lecture").size(), std::size_t(1));
            QTRY_COMPARE(m_service->requestsTo("/record-activity").size(), std::size_t(1));
            QCOMPARE(Constant::courseListMode, 0);
        } else {
            QCOMPARE(Constant::courseListMode, 1);
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
            // The refusal's course list reaches the service; no join was sent.
            QTRY_COMPARE(m_service->requestsTo("/get-courses").size(), std::size_t(1));
            QCOMPARE(started.to(QStringLiteral("/join_lecture")), 0);
            // This check comes after the wait for /get-courses on purpose: by then the refusal's
            // own request has arrived, so an empty list means more than that nothing had time to
            // arrive yet.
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
        // Two forms times four openers give eight rows. Only the join rows expect mode 1; the
        // other three openers expect 0.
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
        // The platform name and a width of 400 put the actions in their mobile form. They are set
        // before any action runs, since the form decides how the course page is opened.
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        auto& lectures = state<LectureProveder>();
        m_service->reply("/upcoming_lectures", 200, R"({"access":1,"course_access":false,"data":[]})");
        // Access 1 with an empty message would play at once if the course were granted, so the
        // false course_access is the only reason left for a refusal. The same holds for the past
        // lectures below.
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
        // Starts from the opposite value, 0 when 1 is expected and 1 when 0 is expected, so an
        // action that never sets the mode fails the comparison.
        Constant::courseListMode = 1 - mode;
        QWidget page;
        if (opener == QLatin1String("join")) {
            LiveLectureModel::Data lecture;
            lecture.id = 501;
            lecture.lectureType = QStringLiteral("course");
            actions().join(lecture, &page);
        } else if (opener == QLatin1String("foundation")) {
            actions().playFoundation(lectures.topicDetails().foundationVideos->first(), QStringLiteral("A"),
                                     &page);
        } else if (opener == QLatin1String("start")) {
            actions().start(lectures.topicDetails().bmocks->first(), false, &page);
        } else {
            actions().playPast(lectures.live().pastLectures().first(), &page);
        }
        // Compared without waiting: the mode has to be set by the time the action returns, while
        // the course list request may arrive later.
        QCOMPARE(Constant::courseListMode, mode);
        QTRY_COMPARE(m_service->requestsTo("/get-courses").size(), std::size_t(1));
        // The desktop form switches the menu's current screen; the mobile form goes through the
        // navigator, so its result shows up in opened() instead.
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
        else
            QCOMPARE(opened().last(), QStringLiteral("CoursesScreen"));
        QVERIFY(m_service->requestsTo("/join_lecture").empty());
        // Moves the menu off CourseList, so a screen left by this row cannot satisfy the next
        // desktop row's check.
        state<MenueProveder>().updateScreen(QStringLiteral("NewLecture"));
    }

    // The confirmation: "Yes" posts the binding and opens the video; each "Yes"
    // of a later tap under the same values posts again; a refusal plays nothing.
    void yesPostsAgain()
    {
        auto& lectures = state<LectureProveder>();
        // Access 1 together with a message that has text is the Confirm case, so each tap on this
        // lecture brings up the dialog.
        m_service->reply(
            "/past_lectures", 200,
            R"({"access":1,"message":"Watch on one device","course_access":true,)"
            R"("data":[{"id":9,"title":"T","videos":"http:\/\/127.0.0.1\/v.mp4","lacture_date":"2025-01-04"}]})");
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QWidget page;
        page.resize(800, 600);
        page.show();
        // Held by value, so the later taps use the same lecture whatever the provider's list does
        // in between.
        const LiveLectureModel::Data lecture = lectures.live().pastLectures().first();
        for (int round = 1; round <= 2; ++round) {
            actions().playPast(lecture, &page);
            DeviceConfirmDialog* dialog = openDialog<DeviceConfirmDialog>();
            QVERIFY(dialog);
            if (round == 1)
                QVERIFY(shot(dialog, "lectures_device_confirm"));
            // QPointer turns null when the dialog is destroyed, so the wait below proves that the
            // dialog is gone and not merely hidden, and it never touches a dangling pointer.
            QPointer<DeviceConfirmDialog> watch(dialog);
            buttonNamed(dialog, "confirmYes")->click();
            // Busy until the binding ends: a spinner in place of "Yes", "No" idle.
            QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("confirmBusy"))->isVisible());
            QVERIFY(!buttonNamed(dialog, "confirmYes")->isVisible());
            QVERIFY(!buttonNamed(dialog, "confirmNo")->isEnabled());
            buttonNamed(dialog, "confirmYes")->click(); // a second tap while the binding runs is ignored
            QTRY_VERIFY(!watch);
            // The counts grow with the round: one alert and one post after the first Yes, two of
            // each after the second. An ignored second tap is what keeps the posts equal to the
            // round.
            QTRY_COMPARE(opened().count(QStringLiteral("CustomAlertDialog")), round);
            QCOMPARE(m_service->requestsTo("/access-lecture").size(), std::size_t(round));
        }
        const QVariantMap video = m_navigator.lastDialogArguments(); // of the alert
        QCOMPARE(video.value("id").toInt(), 9);
        QCOMPARE(video.value("url").toString(), QStringLiteral("http://127.0.0.1/v.mp4"));
        QCOMPARE(video.value("tracking").toInt(), 1);
        QCOMPARE(video.value("type").toString(), QStringLiteral("lecture"));
        // Device access is still 1 after both rounds and the message is unchanged, so the next tap
        // asks for confirmation again.
        QCOMPARE(lectures.live().lectureDeviceAccess(), 1);

        // "No" posts nothing.
        actions().playPast(lecture, &page);
        buttonNamed(openDialog<DeviceConfirmDialog>(), "confirmNo")->click();
        QCOMPARE(m_service->requestsTo("/access-lecture").size(), std::size_t(2));

        // A refusal shows "data" and plays nothing.
        m_service->reply("/access-lecture", 200, R"({"success":false,"data":"Bound to another device"})");
        actions().playPast(lecture, &page);
        buttonNamed(openDialog<DeviceConfirmDialog>(), "confirmYes")->click();
        QTRY_COMPARE(m_messenger.messages, QStringList({"Bound to another device"}));
        QTRY_VERIFY(!openDialog<DeviceConfirmDialog>());
        // Still the two alerts of the earlier rounds, so neither the No nor the refused Yes opened
        // a video.
        QCOMPARE(opened().count(QStringLiteral("CustomAlertDialog")), 2);
    }

    // JOIN and the confirmation's "Yes" on both forms: a reply of no use
    // ends in one bar in words, the confirmation closed and nothing opened.
    void failedJoinAndYesSaySo_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        const QString join = QStringLiteral("The lecture could not be joined. Please try again.");
        const QString bind = QStringLiteral("Lectures could not be enabled on this device. Please try again.");
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            // Three faults for two actions on two forms give twelve rows. A dropped connection has
            // one shared text for both actions; an error page and an empty object give the text of
            // the action that failed.
            for (const char* fault : {"error page", "empty object", "reset"}) {
                const bool reset = QByteArray(fault) == "reset";
                QTest::addRow("JOIN, %s, %s", form, fault)
                    << "join" << desktop << fault << (reset ? ServiceUnreachable::text() : join);
                QTest::addRow("Yes, %s, %s", form, fault)
                    << "yes" << desktop << fault << (reset ? ServiceUnreachable::text() : bind);
            }
        }
    }
    void failedJoinAndYesSaySo()
    {
        QFETCH(QString, action);
        QFETCH(bool, desktop);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        auto& lectures = state<LectureProveder>();
        const std::string path = action == QLatin1String("join") ? "/join_lecture" : "/access-lecture";
        // The fault is set only for the action's own path. The loads that prepare the state still
        // succeed, so the one message expected at the end can come only from the action.
        if (fault == QLatin1String("reset"))
            m_service->drop(path);
        else if (fault == QLatin1String("error page"))
            m_service->reply(path, 500, "<html><body>Internal Server Error</body></html>");
        else
            m_service->reply(path, 200, "{}");
        QWidget page;
        page.resize(desktop ? 1280 : 400, desktop ? 720 : 820);
        page.show();
        if (action == QLatin1String("join")) {
            // The lecture below has no type set, so the granted course is what lets the join get
            // as far as its request.
            m_service->reply("/upcoming_lectures", 200, R"({"access":1,"course_access":true,"data":[]})");
            QVERIFY(finished(lectures.loadUpcomingLecturesData(1)));
            LiveLectureModel::Data lecture;
            lecture.id = 501;
            lecture.url = QStringLiteral("https://meet.vantrel.example/j/880501");
            actions().join(lecture, &page);
            QTRY_COMPARE(m_service->requestsTo("/join_lecture").size(), std::size_t(1));
        } else {
            // Access 0 with an empty message leads to the confirmation; with text in the message
            // the play would stop at a notice and there would be no Yes to press.
            m_service->reply("/past_lectures", 200,
                             R"({"access":0,"message":"","course_access":true,"data":[{"id":9,"title":"T",)"
                             R"("videos":"https:\/\/x.example\/v.mp4","lacture_date":"2025-01-04"}]})");
            QVERIFY(finished(lectures.loadPastLecturesData(1)));
            actions().playPast(lectures.live().pastLectures().first(), &page);
            DeviceConfirmDialog* dialog = openDialog<DeviceConfirmDialog>();
            QVERIFY(dialog);
            buttonNamed(dialog, "confirmYes")->click();
            QTRY_VERIFY(!openDialog<DeviceConfirmDialog>());
        }
        // The whole list is compared, so a second bar for the same failure would fail the row as
        // well as a wrong text.
        QTRY_COMPARE(m_messenger.messages, QStringList{said});
        QVERIFY(!opened().contains(QStringLiteral("CustomAlertDialog")));
        QVERIFY(!opened().contains(QStringLiteral("LectureSyllabusTopicVideo")));
    }

    // A refused PLAY says why: in the service's words, or in ours when the
    // service's message is blank or not a text.
    void refusedPlaySaysWhy_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("said");
        const QString ours = QStringLiteral("This lecture cannot be played on this device.");
        QTest::newRow("words") << QByteArray(R"("Watch it on your first device.")")
                               << QStringLiteral("Watch it on your first device.");
        // Three spaces are not an empty message, so with access 0 the rule still picks the notice
        // and not the confirmation. The fallback text then replaces the blanks.
        QTest::newRow("blanks") << QByteArray(R"("   ")") << ours;
        // A bare 7 is valid JSON but not a string. It still counts as a message for the rule, and
        // the fallback text is shown in place of the number.
        QTest::newRow("a number") << QByteArray("7") << ours;
    }
    void refusedPlaySaysWhy()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, said);
        auto& lectures = state<LectureProveder>();
        m_service->reply("/past_lectures", 200,
                         R"({"access":0,"message":)" + message.toStdString() +
                             R"(,"course_access":true,"data":[{"id":9,"title":"T",)"
                             R"("videos":"https:\/\/x.example\/v.mp4","lacture_date":"2025-01-04"}]})");
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QWidget page;
        actions().playPast(lectures.live().pastLectures().first(), &page);
        // No wait is needed: a refused play sends no request first, so the notice is there when
        // playPast() returns.
        QCOMPARE(m_messenger.messages, QStringList{said});
        QVERIFY(!openDialog<DeviceConfirmDialog>());
        QVERIFY(!opened().contains(QStringLiteral("LectureSyllabusTopicVideo")));
    }
};

// Builds the QApplication that the widgets need and runs the slots above. The moc file is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(LectureActionsTest)
#include "tst_lecture_actions.moc"
