/*
 * Sends profile edits, list loads, account deletion and sign-out through home() and checks the
 * places where a result can land: the fields sent, the lists and busy flags, the stored
 * preferences and secrets, the values in Constant, the messages and the pages opened. An action is
 * started, its busy flag is often checked before any waiting, and the outcome is compared once its
 * future has finished. Replies held behind a named gate put an old answer after a newer action or
 * after the sign-out. Constant and the preferences are shared by the whole process, so what one
 * action writes there is seen by the next.
 */
#include "Account/ServiceUnreachable.h"
#include "HomeFixture.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"

class HomeProfileTest : public HomeFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // No student is signed in here; the tests that need stored credentials call signIn themselves.
    void init() { setUpEach(); }

    // A fresh list of states or cities drops the choice made from the old one, and a failed load
    // of the states leaves both lists empty.
    void statesAndCities()
    {
        // Chosen before the load, so that the empty selection checked afterwards shows the load
        // cleared it. The city is handled the same way below.
        home().profile().setSelectedState(QStringLiteral("Delhi"));
        QVERIFY(waitFor(home().getState()));
        QVERIFY(sent("/get-states").at(0).fields.empty());
        QCOMPARE(home().profile().states().size(), std::size_t(5));
        QCOMPARE(*home().profile().states()[1].name, QStringLiteral("Karnataka"));
        QVERIFY(!home().profile().selectedState());

        home().profile().setSelectedCity(QStringLiteral("Pune"));
        QVERIFY(waitFor(home().getCity(QStringLiteral("Karnataka"))));
        QCOMPARE(fieldValue(sent("/get-cities").at(0), "state"), QStringLiteral("Karnataka"));
        QCOMPARE(home().profile().cities().size(), std::size_t(3));
        QVERIFY(!home().profile().selectedCity());
        QVERIFY(!home().profile().citiesLoading());

        // The body is well formed on purpose: status 500 alone must make the load fail. The 3
        // cities loaded above have to go too, as the states they were chosen under are gone.
        m_service->reply("/get-states", 500, R"({"data":[{"id":1,"name":"Delhi"}]})");
        QVERIFY(waitFor(home().getState()));
        QVERIFY(home().profile().states().empty());
        QVERIFY(home().profile().cities().empty());
    }

    // Choosing another state while the cities of the first are on their way.
    void citiesOfTheLatestStateOnly()
    {
        m_service->hold("/get-cities", "first", 200, R"({"data":[{"id":201,"city":"Bengaluru","state_id":2}]})");
        const QFuture<void> first = home().getCity(QStringLiteral("Karnataka"));
        QTRY_COMPARE(sent("/get-cities").size(), std::size_t(1));
        // The first request must have reached the service, and so have the held reply, before the
        // scripts are cleared; after that the second request gets the service's usual reply.
        m_service->clearScripts();
        const QFuture<void> second = home().getCity(QStringLiteral("Delhi"));
        QVERIFY(waitFor(second));
        // The flag follows the latest request: it is clear although the first one is still held.
        QVERIFY(!home().profile().citiesLoading());
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        // The late reply holds one city, Bengaluru. Still finding 2 cities, with New Delhi first,
        // shows that it was dropped.
        QCOMPARE(home().profile().cities().size(), std::size_t(2));
        QCOMPARE(*home().profile().cities()[0].city, QStringLiteral("New Delhi"));
    }

    void addressSave_data()
    {
        // An invalid QVariant stands for a value the student did not choose; the lambda in the
        // test turns it into std::nullopt.
        QTest::addColumn<QVariant>("city");
        QTest::addColumn<QVariant>("state");
        QTest::newRow("chosen") << QVariant("Mysuru") << QVariant("Karnataka");
        QTest::newRow("absent") << QVariant() << QVariant();
    }
    void addressSave()
    {
        QFETCH(QVariant, city);
        QFETCH(QVariant, state);
        const auto optional = [](const QVariant& v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        const QFuture<bool> save = home().updateStudentAddress(nullptr, "12 MG Road", "Near the park",
                                                               optional(city), optional(state), "570001");
        // The busy flag has to be up by the time the call returns, before any reply is handled.
        QVERIFY(home().profile().addressSaving());
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        QVERIFY(!home().profile().addressSaving());
        const auto request = sent("/update-student-address/").at(0);
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "address", "landmark", "city", "state", "pincode"}));
        // An absent value is not left out of the request but goes out as the word null, so in the
        // "absent" row both city and state read "null".
        QCOMPARE(fieldValue(request, "city"), city.isValid() ? city.toString() : QStringLiteral("null"));
        QCOMPARE(fieldValue(request, "state"), state.isValid() ? state.toString() : QStringLiteral("null"));
        QCOMPARE(m_messenger.messages, QStringList{"Address saved successfully"});
    }

    // The tail column holds the complete field list in order. The base has 18 names; MBA makes 19,
    // MBA with activities 20, and hidden degrees 17.
    void educationalSave_data()
    {
        QTest::addColumn<QString>("professional");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QStringList>("tail");
        const QStringList base{"student_id",
                               "tenth_board",
                               "tenth_year",
                               "tenth_score_type",
                               "tenth_score_value",
                               "twelfth_board",
                               "twelfth_stream",
                               "twelfth_year",
                               "twelfth_score_type",
                               "twelfth_score_value",
                               "graduation_degree",
                               "graduation_university",
                               "graduation_college",
                               "graduation_year",
                               "graduation_score_type",
                               "graduation_score_value",
                               "professional_degree",
                               "extra_curricular"};
        QTest::newRow("no professional degree, no activities") << "No" << false << base;
        // An empty degree is still sent as professional_degree but, like "No", does not add
        // pursuing_professional_degree.
        QTest::newRow("empty professional degree") << "" << false << base;
        QTest::newRow("MBA") << "MBA" << false << base + QStringList{"pursuing_professional_degree"};
        QTest::newRow("MBA and activities")
            << "MBA" << true << base + QStringList{"pursuing_professional_degree", "extra_curricular_details"};
        QTest::newRow("activities only") << "No" << true << base + QStringList{"extra_curricular_details"};
        QStringList withoutDegrees = base;
        withoutDegrees.removeAll(QStringLiteral("professional_degree"));
        // The text "(hidden)" is a marker read by the test and is not sent: it leaves
        // professionalDegree untouched, and then the field is missing from the request.
        QTest::newRow("degrees hidden") << "(hidden)" << false << withoutDegrees;
    }
    void educationalSave()
    {
        QFETCH(QString, professional);
        QFETCH(bool, extra);
        QFETCH(QStringList, tail);
        HomeScreenProvider::EducationalBackground b;
        b.tenthBoard = "CBSE";
        b.tenthYear = "2015";
        b.tenthScore = "91";
        b.twelfthBoard = "CBSE";
        b.twelfthStream = "Science";
        b.twelfthYear = "2017";
        b.twelfthScore = "88";
        b.graduationDegree = "B.Com";
        b.graduationUniversity = "Pune University";
        b.graduationCollege = "BMCC";
        b.graduationYear = "2020";
        b.graduationScore = "74";
        if (professional != QLatin1String("(hidden)"))
            b.professionalDegree = professional;
        // Set in every row, as is extraCurricularDetails below, so that a request without them
        // shows the save left them out and not that there was nothing to send.
        b.pursuingProfessionalDegree = "Yes";
        b.extraCurricular = extra;
        b.extraCurricularDetails = "Debate";
        const QFuture<bool> save = home().updateStudentEducational(nullptr, b);
        QVERIFY(home().profile().educationSaving());
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        const auto request = sent("/update-educational-background/").at(0);
        QCOMPARE(fieldNames(request), tail);
        // No score type is set in b, so "percentage" is what a form with untouched types sends.
        for (const char* type : {"tenth_score_type", "twelfth_score_type", "graduation_score_type"})
            QCOMPARE(fieldValue(request, type), QStringLiteral("percentage"));
        // The bool is sent as the word true or false, and the field is there in both cases; only
        // the details depend on it.
        QCOMPARE(fieldValue(request, "extra_curricular"),
                 extra ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(fieldValue(request, "graduation_score_value"), QStringLiteral("74"));
        QVERIFY(!home().profile().educationSaving());
    }

    void goalsSave()
    {
        // The last argument differs from the other three, so finding it under exam_percentiles
        // shows that it went to the right field.
        const QFuture<bool> save = home().updateStudentGoals(nullptr, "CAT, XAT", "CAT", "CAT: 120", "CAT: 97.5");
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        const auto request = sent("/save-exam-goals/").at(0);
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "targeted_exams", "taken_exams", "exam_scores", "exam_percentiles"}));
        QCOMPARE(fieldValue(request, "exam_percentiles"), QStringLiteral("CAT: 97.5"));
    }

    // A save counts only with status 200 and "success" true; a refusal says
    // the service's reason, anything else that the request did not complete.
    void saveOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        const QString notCompleted = ServiceUnreachable::notCompletedText();
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true,"message":"Saved"})") << true << "Saved";
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":"No"})") << false
                                       << "No";
        // Without a boolean "success" the reply is neither a success nor a refusal, so its message
        // "No" is not shown. The text "true" in the next row is treated the same.
        QTest::newRow("success missing") << 200 << QByteArray(R"({"message":"No"})") << false << notCompleted;
        QTest::newRow("success as text")
            << 200 << QByteArray(R"({"success":"true","message":"No"})") << false << notCompleted;
        // The status outranks the body: with 500, "success" true and its message count for
        // nothing.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"success":true,"message":"Saved"})") << false
                                    << notCompleted;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false << notCompleted;
    }
    void saveOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        m_service->reply("/save-exam-goals/", status, body.toStdString());
        const QFuture<bool> save = home().updateStudentGoals(nullptr, "CAT", "", "", "");
        QVERIFY(home().profile().goalsSaving());
        QVERIFY(waitFor(save));
        QCOMPARE(save.result(), saved);
        QVERIFY(!home().profile().goalsSaving());
        // QTEST compares with the column named in its second argument. Joining the list also
        // checks the count: two messages would read "Saved|Saved", and none would be an empty
        // text.
        QTEST(m_messenger.messages.join(QLatin1Char('|')), "message");
    }

    // Here there is no reply at all. The future must still finish, with false, and the flag must
    // clear, or the form would stay busy.
    void saveOnLostConnection()
    {
        m_service->drop("/update-student-address/");
        const QFuture<bool> save = home().updateStudentAddress(nullptr, "a", "b", std::nullopt, std::nullopt, "1");
        QVERIFY(waitFor(save));
        QVERIFY(!save.result());
        QVERIFY(!home().profile().addressSaving());
    }

    void profileDetailsSave()
    {
        // signIn is not called here, so the signed-in mark is set by hand before the save, which
        // is expected to update the stored last name as well as the values in Constant.
        PreferencesStore::instance().setBool(SignInRecord::kLoginUser, true);
        const QFuture<void> save =
            home().updateProfileDetails(nullptr, "Asha", "Iyer", "asha.iyer@vantrel.example", "9000000003", "");
        QVERIFY(home().profile().profileSaving());
        QVERIFY(waitFor(save));
        QVERIFY(!home().profile().profileSaving());
        const auto request = sent("/save-details").at(0);
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "first_name", "last_name", "whatsapp", "email", "mobile"}));
        // An empty number is sent as an empty field, unlike an absent city, which is sent as null.
        QCOMPARE(fieldValue(request, "whatsapp"), QString());
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName).value_or(QString()),
                 QStringLiteral("Iyer"));
        QCOMPARE(Constant::lastName, QStringLiteral("Iyer"));
        QCOMPARE(Constant::userEmail, QStringLiteral("asha.iyer@vantrel.example"));
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});

        m_messenger.messages.clear();
        m_service->reply("/save-details", 200, R"({"success":false,"message":"E-mail taken"})");
        QVERIFY(waitFor(home().updateProfileDetails(nullptr, "Bea", "X", "b@x.example", "1", "")));
        // A refused save must leave the values alone: "Bea" was sent but "Asha" stays, so they may
        // change only after a success.
        QCOMPARE(Constant::firstName, QStringLiteral("Asha"));
        QCOMPARE(m_messenger.messages, QStringList{"E-mail taken"});
    }

    void stepControls()
    {
        QCOMPARE(home().profile().currentStep(), 1);
        home().nextStep();
        home().nextStep();
        QCOMPARE(home().profile().currentStep(), 3);
        home().setSelectedOption(QStringLiteral("Voter ID"));
        QCOMPARE(*home().identity().selectedOption(), QStringLiteral("Voter ID"));
        QCOMPARE(HomeScreenProvider::verificationOptions().size(), 3);
        QCOMPARE(HomeScreenProvider::verificationOptions()[2].second, QStringLiteral("Driving License"));
    }

    void accountDeletion_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("signInPage");
        QTest::newRow("desktop") << "Windows"
                                 << "NewLoginScreen";
        QTest::newRow("mobile") << "Android"
                                << "LoginScreen";
    }
    void accountDeletion()
    {
        QFETCH(QString, platform);
        QFETCH(QString, signInPage);
        Constant::platformName = platform;
        // The width is the same in both rows, so it is the platform name that decides between the
        // two sign-in pages.
        Constant::screenWidth = 400;
        signIn();
        // The stand-in service forgets a deleted student for good; each row deletes afresh.
        m_service->reply("/delete-account", 200, R"({"success":true,"message":"Your account has been deleted"})");
        const QFuture<void> deletion = home().deleteAccountDetails();
        QVERIFY(home().isLoading());
        QVERIFY(waitFor(deletion));
        QVERIFY(!home().isLoading());
        QCOMPARE(fieldNames(sent("/delete-account").at(0)), QStringList{"student_id"});
        QCOMPARE(m_messenger.messages, QStringList{"Your account has been deleted"});
        // Deletion has to clear the preferences, the secrets and the values in Constant; missing
        // one would keep data of an account that is gone.
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kEmail));
        QVERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        QVERIFY(!Constant::studentId);
        QCOMPARE(home().profile().firstNameController().text(), QString());
        // Expected to be 1 on both platforms, whereas after a sign-out on mobile it is 0.
        QCOMPARE(Constant::examCategoryId, 1);
    }

    void accountDeletionRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("refused") << 200 << QStringList{"Pending orders"};
        QTest::newRow("status 500")
            << 500 << QStringList{"The deletion of your account could not be confirmed. Please try again."};
    }
    void accountDeletionRefused()
    {
        QFETCH(int, status);
        signIn();
        // Both rows get the same body. With 200 its reason is shown; with 500 the outcome is
        // unknown, so "Pending orders" is not passed on.
        m_service->reply("/delete-account", status, R"({"success":false,"message":"Pending orders"})");
        QVERIFY(waitFor(home().deleteAccountDetails()));
        QTEST(m_messenger.messages, "messages");
        QVERIFY(PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QCOMPARE(secret(SignInRecord::kPasswordSecret), QStringLiteral("demo1234"));
        QVERIFY(m_navigator.pages.empty());
        QVERIFY(Constant::studentId == std::optional<int>(101));
        QVERIFY(!home().isLoading());
    }

    // The next student on this machine sees nothing of the last one.
    void signOutForgetsTheStudent_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("signInPage");
        // The category depends on the platform alone: 1 on desktop and 0 on mobile, for either
        // reason. The reason is stored as an int and cast back for the call.
        QTest::newRow("desktop logout") << "Windows" << int(SignOut::Reason::Logout) << 1 << "NewLoginScreen";
        QTest::newRow("desktop blocked")
            << "Windows" << int(SignOut::Reason::BlockedAccount) << 1 << "NewLoginScreen";
        QTest::newRow("mobile logout") << "Android" << int(SignOut::Reason::Logout) << 0 << "LoginScreen";
        QTest::newRow("mobile blocked") << "Android" << int(SignOut::Reason::BlockedAccount) << 0 << "LoginScreen";
    }
    // Fills the lists, forms and choices first, signs out with one request still open, and then
    // looks for anything left of the student.
    void signOutForgetsTheStudent()
    {
        QFETCH(QString, platform);
        QFETCH(int, reason);
        QFETCH(int, category);
        QFETCH(QString, signInPage);
        Constant::platformName = platform;
        Constant::screenWidth = 400;
        signIn();
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QVERIFY(waitFor(home().loadNotificationsList()));
        QVERIFY(waitFor(home().getState()));
        home().getUserDetailsData();
        home().profile().setSelectedState(QStringLiteral("Karnataka"));
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().identity().aadhaarNumberController().setText(QStringLiteral("123412341234"));
        home().identity().otpController().setText(QStringLiteral("4321"));
        home().nextStep();
        // Shows that the form really was filled; the emptiness checks after the sign-out would
        // otherwise pass without testing anything.
        QCOMPARE(home().profile().firstNameController().text(), QStringLiteral("Asha"));
        state<MenueProveder>().testTypeData();
        // The reference is kept across the sign-out, so the later checks look at this same object:
        // it has to be emptied in place, not replaced.
        AllTestListProveder& lists = state<AllTestListProveder>();
        QVERIFY(waitFor(lists.loadGetExamData()));
        QVERIFY(!lists.examList().isEmpty());
        lists.changeExam(QStringLiteral("CAT"), 3);
        QCOMPARE(lists.selectedExamName(), std::optional<QString>(QStringLiteral("CAT")));

        // A home reply still on its way when the student leaves.
        m_service->hold("/index-new", "late", 200, R"({"purchase":[{"id":9}],"today":"late"})");
        const QFuture<void> late = home().loadHomeScreenDetails();
        // The first request to this path came from the load near the top, hence 2. Waiting for it
        // makes sure that the student leaves while the reply is held and not before the request is
        // sent.
        QTRY_COMPARE(sent("/index-new").size(), std::size_t(2));

        QVERIFY(waitFor(SignOut::signOut(SignOut::Reason(reason))));
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        QCOMPARE(Constant::examCategoryId, category);
        // Only a logout on Windows empties the menu's test types; in the other three rows they are
        // expected to be still there.
        const bool accountLogoutOnDesktop = platform == "Windows" && reason == int(SignOut::Reason::Logout);
        QCOMPARE(state<MenueProveder>().testType().isEmpty(), accountLogoutOnDesktop);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        QVERIFY(!Constant::studentId);
        QVERIFY(!Constant::examId);
        // The value found is printed on failure, which helps to tell which of the six was left
        // behind.
        for (const QString& value : {Constant::apiToken, Constant::firstName, Constant::lastName,
                                     Constant::userEmail, Constant::mobile, Constant::examName})
            QVERIFY2(value.isEmpty(), qPrintable(value));
        QVERIFY(!home().data().home().purchase && !home().data().home().notifications);
        QVERIFY(home().data().notifications().empty());
        QVERIFY(home().profile().states().empty());
        QVERIFY(!home().profile().selectedState() && !home().identity().selectedOption());
        // The exam choice goes with the student: selector, tick and list.
        QVERIFY(!lists.selectedExamName() && !lists.menuExamName());
        QVERIFY(lists.examList().isEmpty());
        QVERIFY(!PreferencesStore::instance().contains(QStringLiteral("exam_name")));
        // nextStep was called once above, so the sign-out has to bring the step back from 2.
        QCOMPARE(home().profile().currentStep(), 1);
        for (TextFieldValue* value :
             {&home().profile().firstNameController(), &home().profile().lastNameController(),
              &home().profile().emailController(), &home().profile().mobileController(),
              &home().profile().whatsappController(), &home().identity().aadhaarNumberController(),
              &home().identity().otpController()})
            QVERIFY(value->text().isEmpty());

        // Released only after the checks above, so those hold with the request still open. If the
        // reply were kept, today would have the value "late".
        m_service->openGate("late");
        QVERIFY(waitFor(late));
        QVERIFY2(!home().data().home().today, "a reply for the student who left was kept");
        // The late reply must not leave the loading state on either.
        QVERIFY(!home().isLoading());
    }
};

QTEST_GUILESS_MAIN(HomeProfileTest)
#include "tst_home_profile.moc"
