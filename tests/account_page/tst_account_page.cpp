// The account pages in both forms: what they show, what each row does, the
// way back, sign-out, and the desktop shell around them.
#include "AccountPageFixture.h"

// The pages are built with the shared providers and driven by clicks and keys. Results are read
// from the menu, the recorded pages, links and requests, and the stored record. Most tests build a
// page alone; the shell test runs the desktop pages inside their surroundings.
class AccountPageTest : public AccountPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void cleanupTestCase() { cleanupSuite(); }
    void init() { initEach(); }

    // The order of the titles is part of the expectation. The iOS list is made by dropping the
    // first entry, so "My Courses" has to stay first in the full list.
    void pagesShowTheSessionAndTheRows_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"My Courses",
                              "Edit profile information",
                              "Terms & Conditions",
                              "Contact us",
                              "FAQ's",
                              "Delete Account",
                              "Logout"};
        QStringList withoutCourses = all;
        withoutCourses.removeFirst();
        QTest::newRow("desktop") << true << "Windows" << all;
        QTest::newRow("mobile") << false << "Android" << all;
        QTest::newRow("mobile on iOS: no My Courses") << false << "iOS" << withoutCourses;
    }
    void pagesShowTheSessionAndTheRows()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, platform);
        useForm(desktop);
        // useForm() has just set Windows or Android, so the platform of the row has to be written
        // after it. For iOS the narrow width of the mobile form stays.
        Constant::platformName = platform;
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>(home(), menu(), orders());
        else
            page = std::make_unique<MyAccountPage>(home(), orders(), &m_navigator);
        QTEST(rowTitles(page.get()), "rows");
        QCOMPARE(labelText(page.get(), "firstName"), QStringLiteral("Asha"));
        QCOMPARE(labelText(page.get(), "userEmail"), QStringLiteral("asha@vantrel.example"));
        auto* avatar = page->findChild<ProfileContainer*>(QStringLiteral("avatar"));
        QVERIFY(avatar);
        // The initials come from the first and last name, Asha Verma. The shell test below sees
        // them change with the last name.
        QCOMPARE(avatar->text(), QStringLiteral("AV"));
        QCOMPARE(avatar->size(), desktop ? QSize(120, 120) : QSize(106, 106));
        for (AccountRow* candidate : page->findChildren<AccountRow*>()) {
            // One row is red as a warning and all the others share the grey. A new row in any
            // other colour would fail here.
            const QColor expected = candidate->text() == QLatin1String("Delete Account")
                                        ? AccountPageKit::kDeleteRed
                                        : AccountPageKit::kRowGrey;
            QCOMPARE(candidate->color(), expected);
        }
    }

    // Each row of the account page on each form: the desktop turns the
    // shell's page (no page is pushed), the mobile form pushes its page and
    // stays on the account screen.
    void rowActions_data()
    {
        // The "screen" column is the menu's current screen after the click. initEach() sets it to
        // "Profile", so that value means the row left the menu alone. The other lists are empty
        // where nothing of that kind may happen, and each row is checked against all of them.
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("launched");
        const QStringList none;
        const QStringList privacy{"https://vantrel.example/privacy"};
        const QStringList faq{"https://vantrel.example/faq"};
        QTest::newRow("desktop, My Courses") << true << "My Courses"
                                             << "My Course" << none << QStringList{"/my-orders"} << none;
        QTest::newRow("desktop, Edit profile information") << true << "Edit profile information"
                                                           << "EditProfile" << none << none << none;
        QTest::newRow("desktop, Terms & Conditions opens the privacy page")
            << true << "Terms & Conditions"
            << "Profile" << none << none << privacy;
        QTest::newRow("desktop, Contact us") << true << "Contact us"
                                             << "support" << none << none << none;
        QTest::newRow("desktop, FAQ's") << true << "FAQ's"
                                        << "Profile" << none << none << faq;
        QTest::newRow("mobile, My Courses")
            << false << "My Courses"
            << "Profile" << QStringList{"OrderList"} << QStringList{"/my-orders"} << none;
        QTest::newRow("mobile, Edit profile information")
            << false << "Edit profile information"
            << "Profile" << QStringList{"EditProfileScreen"} << none << none;
        QTest::newRow("mobile, Terms & Conditions") << false << "Terms & Conditions"
                                                    << "Profile" << none << none << privacy;
        QTest::newRow("mobile, Contact us") << false << "Contact us"
                                            << "Profile" << QStringList{"HelpScreen"} << none << none;
        QTest::newRow("mobile, FAQ's") << false << "FAQ's"
                                       << "Profile" << none << none << faq;
    }
    void rowActions()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, title);
        QFETCH(QStringList, requests);
        useForm(desktop);
        std::unique_ptr<QWidget> page(
            desktop ? static_cast<QWidget*>(new DesktopMyAccountPage(home(), menu(), orders()))
                    : static_cast<QWidget*>(new MyAccountPage(home(), orders(), &m_navigator)));
        row(page.get(), title)->click();
        // Menu and navigator are read right after the click without waiting, so a row has to act
        // within the click itself.
        QTEST(menu().currentScreen(), "screen");
        QTEST(m_navigator.pageNames(), "pages");
        // A request reaches the service later than the click, so the test waits, but only if the
        // row expects one. The full list of paths is then compared, which also catches a request
        // nobody asked for.
        if (!requests.isEmpty())
            QTRY_VERIFY(!m_service->requests().empty());
        QStringList paths;
        for (const auto& request : m_service->requests())
            paths << QString::fromStdString(request.path);
        QCOMPARE(paths, requests);
        QTEST(m_launched, "launched");
    }

    void desktopEditIsDebounced()
    {
        // No form is chosen here because initEach() has already set the desktop one.
        DesktopMyAccountPage page(home(), menu(), orders());
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("EditProfile"));
        // The first tap changes the screen and also closes the menu to further taps. It stays
        // closed until the manual clock moves on, however long the test really takes.
        QVERIFY(!menu().menuReady());
        // A second tap inside the second does nothing.
        menu().updateScreen(QStringLiteral("Profile"));
        // The menu was turned back to "Profile" by hand so that an ignored tap can be told from
        // one that worked. Had it stayed on "EditProfile", both would look alike.
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("Profile"));
        releaseDebounce();
        QVERIFY(menu().menuReady());
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("EditProfile"));
    }

    void mobileEditRefillsTheFieldsFirst()
    {
        useForm(false);
        MyAccountPage page(home(), orders(), &m_navigator);
        // The fields belong to the shared profile, not to the page, so they can be spoilt here
        // before the edit page exists. The tap has to fill them from the stored student again
        // before it opens that page. The desktop shell differs: there, drafts are kept.
        home().profile().firstNameController().setText(QStringLiteral("unsaved"));
        home().profile().whatsappController().clear();
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(home().profile().firstNameController().text(), QStringLiteral("Asha"));
        QCOMPARE(home().profile().whatsappController().text(), QStringLiteral("9123456780"));
        QCOMPARE(m_navigator.pageNames(), QStringList{"EditProfileScreen"});
    }

    // The button and the Esc key must each go back exactly one page. The count rises from 1 to 2,
    // so neither may pop twice.
    void mobileBackCloses()
    {
        useForm(false);
        MyAccountPage page(home(), orders(), &m_navigator);
        page.backButton()->click();
        QCOMPARE(m_navigator.pops, 1);
        QTest::keyClick(&page, Qt::Key_Escape);
        QCOMPARE(m_navigator.pops, 2);
        QCOMPARE(page.backButton()->geometry(), QRect(5, 45, 30, 30));
    }

    // The forms leave different state behind. signIn() sets the exam category to 1: desktop keeps
    // that value, while mobile sets it to 0 and also moves the test type to "all_test_screen".
    void logoutSignsOutAtOnce_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("signInPage");
        QTest::addColumn<int>("examCategoryId");
        QTest::addColumn<QString>("testType");
        QTest::newRow("desktop") << true << "NewLoginScreen" << 1 << "";
        QTest::newRow("mobile") << false << "LoginScreen" << 0 << "all_test_screen";
    }
    void logoutSignsOutAtOnce()
    {
        QFETCH(bool, desktop);
        useForm(desktop);
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>(home(), menu(), orders());
        else
            page = std::make_unique<MyAccountPage>(home(), orders(), &m_navigator);
        row(page.get(), QStringLiteral("Logout"))->click();
        // No question first: the sign-in page of the form opens at once.
        QFETCH(QString, signInPage);
        // Checked without waiting, so the sign-in page must open before the stored secrets have
        // finished being erased.
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        // Erasing runs in the background and has to be awaited. After the password, the token is
        // expected to be gone without any further wait.
        QTRY_VERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        auto& store = PreferencesStore::instance();
        // A sample of the stored values, each named in the failure text. "speed_score" is not a
        // SignInRecord key, so the sign-out has to clear more than the sign-in data.
        for (const QString& key : {SignInRecord::kLoginUser, SignInRecord::kEmail, SignInRecord::kUserName,
                                   SignInRecord::kExamId, QStringLiteral("speed_score")})
            QVERIFY2(!store.contains(key), qPrintable(key));
        QVERIFY(!Constant::examId);
        QTEST(Constant::examCategoryId, "examCategoryId");
        QTEST(menu().testType(), "testType");
        QCOMPARE(menu().currentScreen(), QStringLiteral("Profile"));
        // Signing out is purely local: no request goes to the service, so it also works without a
        // connection.
        QVERIFY(m_service->requests().empty());
    }

    // A new student's selector asks for an exam until one is chosen; a
    // sign-out takes the choice with it.
    void examSelectorPromptsUntilAnExamIsChosen()
    {
        // initEach() has signed in a student with the exam CAT. Without this call the selector
        // would not start from the state of a new student.
        SignOut::forgetStudent();
        QCOMPARE(ExamSelector::shownText(lists()), QStringLiteral("Select your exam"));
        // This is the same provider that lists() returns, so the selector's text has to follow the
        // change without anything being rebuilt.
        state<AllTestListProveder>().changeExam(QStringLiteral("CAT"), 3);
        QCOMPARE(ExamSelector::shownText(lists()), QStringLiteral("CAT"));
        SignOut::forgetStudent();
        QCOMPARE(ExamSelector::shownText(lists()), QStringLiteral("Select your exam"));
    }

    // Goes from the account page to the edit page and back twice, through the real shell. The
    // first trip saves a new last name; the second leaves a first name unsaved. Saved data must
    // reach the account page, and unsaved text must still be there on the next visit.
    void desktopShellRoundTrip()
    {
        menu().updateScreen(QStringLiteral("Profile"));
        PageNavigator pages;
        // The shell picks its page from the menu's screen, which was set to "Profile" above and
        // leads to the account page. The builders registered in initSuite() supply the pages.
        auto* shell = new LayoutScreen(menu(), home(), lists());
        pages.push(shell);
        pages.resize(1280, 720);
        pages.show();
        QCoreApplication::processEvents();
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopMyAccountPage"));
        shot(&pages, QStringLiteral("account_page_desktop_shell"));

        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        QCOMPARE(shell->currentPageName(), QStringLiteral("EditProfileScreen"));
        // The cast gives null if the shell shows another kind of page, so the next line stops the
        // test before the pointer is used.
        auto* edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        QVERIFY(edit);
        QVERIFY(edit->isDesktopForm());
        shot(&pages, QStringLiteral("edit_profile_desktop_shell"));
        // Selecting the old text first makes the typing replace it. Otherwise "Rao" would be added
        // to "Verma".
        edit->field(EditProfileScreen::Field::LastName)->input()->selectAll();
        QTest::keyClicks(edit->field(EditProfileScreen::Field::LastName)->input(), QStringLiteral("Rao"));
        // submit() returns while the save is still running; its result says that the save was
        // started. The message is therefore read only after profileSaving() has turned false.
        QVERIFY(edit->submit());
        QTRY_VERIFY(!home().profile().profileSaving());
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});

        edit->backButton()->click();
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopMyAccountPage"));
        // The saved name shows on the account page as soon as it is built.
        QCOMPARE(labelText(shell->currentPage(), "firstName"), QStringLiteral("Asha"));
        auto* avatar = shell->currentPage()->findChild<ProfileContainer*>(QStringLiteral("avatar"));
        // The initials changed from AV to AR, which proves that the saved last name reached the
        // shared profile. The first name alone could not show it, as it is still Asha.
        QCOMPARE(avatar->text(), QStringLiteral("AR"));

        // Unsaved edits stay in the shared fields across a round trip.
        releaseDebounce();
        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        // The earlier pointer belongs to a page the shell has since left, so the edit page is
        // fetched again after every turn.
        edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        edit->field(EditProfileScreen::Field::FirstName)->input()->selectAll();
        QTest::keyClicks(edit->field(EditProfileScreen::Field::FirstName)->input(), QStringLiteral("Draft"));
        edit->backButton()->click();
        // The manual clock stands still between taps, so every further tap on the row needs this
        // step. Without it the tap would be ignored and the shell would still show the account
        // page, and the cast below would give null.
        releaseDebounce();
        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        // "Draft" was typed but not submitted. It survives because the text lives in the shared
        // profile and not in the page that was left.
        QCOMPARE(edit->field(EditProfileScreen::Field::FirstName)->text(), QStringLiteral("Draft"));
    }

    // Takes pictures of both mobile pages at phone size. Few values are compared here; the
    // pictures show the layout and the field messages.
    void mobileScreens()
    {
        useForm(false);
        auto account = showPage<MyAccountPage>(400, 820, home(), orders(), &m_navigator);
        shot(account.get(), QStringLiteral("account_page_mobile"));
        auto edit = showPage<EditProfileScreen>(400, 820, home(), menu(), &m_navigator);
        QVERIFY(!edit->isDesktopForm());
        // An empty WhatsApp number and a mobile number of five digits give the form something to
        // object to, so the picture taken after submit() can show its checks.
        home().profile().whatsappController().clear();
        home().profile().mobileController().setText(QStringLiteral("98765"));
        edit->submit();
        shot(edit.get(), QStringLiteral("edit_profile_mobile_checks"));
    }
};

// Widgets and screenshots need a full QApplication, which this main creates before the first slot
// runs.
QTEST_MAIN(AccountPageTest)
#include "tst_account_page.moc"
