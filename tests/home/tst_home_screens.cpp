/*
 * Exercises the splash screen, the blocked-access and update dialogs, and the startup checks
 * behind them, using replies scripted on a test service. init() resets stored preferences,
 * service, launched links and the Constant globals before each test row, and storeSignIn() then
 * writes the sign-in a test needs. Most tests inspect the routes recorded by m_navigator; two
 * build a real PageNavigator with an AppNavigator, so that a finished check opens its dialog over
 * an actual page. Work finishes asynchronously, so results are awaited with waitFor() or the QTRY
 * macros before the follow-up checks.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include "Api/RequestLog.h"
#include "AppRoutes.h"
#include "CardDialog.h"
#include "Constant.h"
#include "ConstentSplashScreen.h"
#include "CredentialStore.h"
#include "Dialogs/AccessBlockedDialog.h"
#include "Dialogs/NewUpdateDialog.h"
#include "MyApp.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/StartTestProvider.h"
#include "Session/SignInRecord.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/SplashLogo.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "engine_app.h"

namespace {

// Texts come in the order findChildren() walks the object tree, so comparing the list checks the
// order of the buttons as well as their wording.
QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// Matches the whole text, case included, and gives nullptr when no button has it.
// newUpdateDialog() uses that null to tell the variant without IGNORE from the other.
QPushButton* button(QWidget* dialog, const QString& text)
{
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Searches the whole application, so a dialog left open by one test would be counted by the next.
// Hidden dialogs are skipped, which means one that is closed but not yet deleted no longer counts.
template <class T> QList<T*> openDialogs()
{
    QList<T*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            open << dialog;
    }
    return open;
}

// The dialog drawn over the page it covers, dimmed like a modal barrier.
// The dialog covers the window and draws it dimmed around its rounded card,
// so it looks the same with or without a compositing window manager: no
// square corners, black or see-through, outside the card's round ones.
void checkDrawnOverWindow(QWidget* window, CardDialog* dialog, const QString& name)
{
    QVERIFY(!dialog->testAttribute(Qt::WA_TranslucentBackground));
    // Both are top-level windows, so their geometries share screen coordinates. The retry leaves
    // the window system time to settle the dialog's position after it is shown.
    QTRY_COMPARE(dialog->geometry(), window->geometry());
    // grab() renders a widget without its child windows, so this is the page undimmed, even while
    // the dialog covers it.
    const QImage page = window->grab().toImage();
    const QImage drawn = dialog->grab().toImage();
    const QPoint corner = dialog->card()->geometry().topLeft();
    // One point near the window's corner and one at the corner of the card's bounding box. The
    // second lies outside the rounded arc, so it too must show the dimmed page and not the card.
    for (const QPoint at : {QPoint(2, 2), corner}) {
        const QColor under = page.pixelColor(at);
        const QColor shown = drawn.pixelColor(at);
        QCOMPARE(shown.alpha(), 255);
        // The dimmed page keeps 117/255 of its brightness, with three levels allowed for rounding.
        // An under.red() of 240 gives 240 * 117 / 255 = 110, so 107 to 113 passes.
        QVERIFY2(std::abs(shown.red() - under.red() * 117 / 255) <= 3 &&
                     std::abs(shown.green() - under.green() * 117 / 255) <= 3,
                 qPrintable(QStringLiteral("%1 over %2").arg(shown.name(), under.name())));
    }
    QVERIFY(!TestSupport::saveScreenshot(dialog, name).isEmpty());
}

} // namespace

// Qt Test runs the private slots as tests and repeats one for each row of its _data slot. The
// service and the recording navigator are inherited from the fixture.
class HomeScreensTest : public SignedInFixture
{
    Q_OBJECT

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    // The splash as the app's first page is given its objects, opening pages
    // through this test's navigator.
    ConstentSplashScreen::States splashStates()
    {
        // The splash gets the same provider that home() returns, which is how splashRoutes() can
        // follow the splash's loading from outside.
        return {.home = home(),
                .lists = state<AllTestListProveder>(),
                .lectures = state<LectureProveder>(),
                .preferences = PreferencesStore::instance(),
                .credentials = CredentialStore::instance(),
                .navigator = &m_navigator};
    }

private Q_SLOTS:
    // Runs once, before the first init(). What is set here is not reset between tests, so the
    // support address and the link handler last for the whole run.
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        // accessBlockedDialog() expects this address inside the dialog's message.
        Constant::links.insert(QStringLiteral("support_email"), QStringLiteral("support@vantrel.example"));
        // Takes the place of the platform's link opener: the URL is recorded, no browser starts,
        // and the reply reports success so that launchURL() can return true.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [this](const QString&, const QVariant& a) {
                                         m_launched << a.toMap().value(QStringLiteral("url")).toString();
                                         engine::MethodReply reply;
                                         reply.ok = true;
                                         reply.value = true;
                                         return reply;
                                     });
    }

    // Runs before each test and each data row. Constant and the stores are shared by the whole
    // process, so a value left by one row would otherwise decide the route of the next.
    void init()
    {
        // Tests that create a MyApp or an AppNavigator may leave the registry pointing elsewhere,
        // so the recording navigator is put back first.
        StateRegistry::instance().setNavigator(&m_navigator);
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        resetService();
        m_launched.clear();
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        // Must start false, because splashRoutes() checks that the splash turns it on.
        Constant::startupChecksPending = false;
        Constant::examCategoryId = 1;
        Constant::appVersion = QStringLiteral("2.0.7");
    }

    // An invalid QVariant means no sign-in flag is stored at all, which differs from a stored
    // false: only the former waits out the splash delay. Width decides the page only for the
    // signed-out phone rows, 400 giving GetStartedPage and 1200 NewLoginScreen; a narrow desktop
    // keeps the desktop pages.
    void splashRoutes_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("width");
        QTest::addColumn<QVariant>("loginUser");
        QTest::addColumn<int>("examId");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("waited");
        QTest::newRow("no sign-in, desktop") << "Windows" << 1280.0 << QVariant() << 0 << "NewLoginScreen" << true;
        QTest::newRow("no sign-in, narrow desktop")
            << "Windows" << 600.0 << QVariant() << 0 << "NewLoginScreen" << true;
        QTest::newRow("no sign-in, phone") << "Android" << 400.0 << QVariant() << 0 << "GetStartedPage" << true;
        QTest::newRow("no sign-in, wide phone")
            << "Android" << 1200.0 << QVariant() << 0 << "NewLoginScreen" << true;
        QTest::newRow("stored false") << "Windows" << 1280.0 << QVariant(false) << 3 << "NewLoginScreen" << false;
        QTest::newRow("stored true with exam")
            << "Windows" << 1280.0 << QVariant(true) << 3 << "LayoutScreen" << false;
        QTest::newRow("stored true without exam")
            << "Windows" << 1280.0 << QVariant(true) << 0 << "LayoutScreen" << false;
        QTest::newRow("stored true, narrow window")
            << "Windows" << 700.0 << QVariant(true) << 3 << "LayoutScreen" << false;
        QTest::newRow("stored true, phone")
            << "Android" << 400.0 << QVariant(true) << 3 << "MyBottomBarPage" << false;
    }
    // The held reply, the manual clock and the log sink are set up before the splash is built,
    // since constructing it is all that sets it going.
    void splashRoutes()
    {
        QFETCH(QString, platform);
        QFETCH(double, width);
        QFETCH(QVariant, loginUser);
        QFETCH(int, examId);
        QFETCH(QString, route);
        QFETCH(bool, waited);
        Constant::platformName = platform;
        Constant::screenWidth = width;
        const bool signedIn = loginUser.isValid() && loginUser.toBool();
        // With an invalid value nothing is written. A stored false still comes with a customer, a
        // token and an exam, so that row shows the flag alone keeps the student out.
        if (loginUser.isValid())
            storeSignIn(loginUser.toBool(), examId);
        // Hold the home data back: the shell must open before it arrives.
        m_service->hold("/index-new", "home", 200, R"({"purchase":[]})");

        // The splash's delay runs on this clock; the requests log their URL as they start.
        TickSource clock(TickSource::Mode::Manual);
        TickSource::install(&clock);
        // A failed QVERIFY returns from the function at once, so the restoring is left to scope
        // guards. Without this one the global tick source would keep pointing at a destroyed local
        // clock.
        const auto restoreClock = qScopeGuard([] { TickSource::install(nullptr); });
        QStringList started;
        const Api::LogSink previousSink = Api::setLogSink([&started](const QByteArray& line) {
            if (line.startsWith("url: "))
                started << QUrl(QString::fromUtf8(line.mid(5))).path();
        });
        const auto restoreSink = qScopeGuard([&previousSink] { Api::setLogSink(previousSink); });
        auto* splash = new ConstentSplashScreen(splashStates());
        // The spy is attached after construction, so this relies on the splash emitting routed
        // later, from the event loop.
        QSignalSpy routed(splash, &ConstentSplashScreen::routed);
        if (waited) {
            // Waits until the splash has registered its delay, as advancing the clock earlier
            // would miss it. Then 1999 ms must open nothing and one more, 2000 in all, releases
            // the route.
            QTRY_COMPARE(clock.pending(), 1);
            clock.advance(std::chrono::milliseconds(1999));
            QVERIFY(m_navigator.pages.empty());
            clock.advance(std::chrono::milliseconds(1));
        }
        QTRY_COMPARE(routed.size(), 1);
        QCOMPARE(m_navigator.pageNames(), QStringList{route});
        // The splash leaves the startup checks flagged as still to be done when it opens the next
        // page.
        QVERIFY(Constant::startupChecksPending);
        if (route == "MyBottomBarPage")
            QCOMPARE(m_navigator.pages[0].arguments.value("index").toInt(), 0);
        // Both stored flags come through here: even with a stored false, the id, token and name
        // are restored into Constant while isLoggedIn() stays false.
        if (!waited) {
            QCOMPARE(routed.size(), 1); // without the clock moving
            QVERIFY(Constant::studentId == std::optional<int>(101));
            QCOMPARE(Constant::apiToken, QStringLiteral("demo-token-101"));
            QCOMPARE(Constant::firstName, QStringLiteral("Asha"));
            // For examId 0 no exam key is stored, yet the optional must hold 0 and not be empty.
            QVERIFY(Constant::examId == std::optional<int>(examId));
            // storeSignIn() writes no category, so the value set by init() has to survive the
            // restore.
            QCOMPARE(Constant::examCategoryId, 1);
            QCOMPARE(splash->isLoggedIn(), signedIn);
        }
        if (signedIn) {
            // The shell is up while the preloads are still running.
            QVERIFY(home().isLoading());
            // The home reply is still held, so these four requests arriving shows that none of
            // them waits for the home data.
            QTRY_VERIFY(!m_service->requestsTo("/index-new").empty());
            QTRY_VERIFY(!m_service->requestsTo("/notifications").empty());
            QTRY_VERIFY(!m_service->requestsTo("/get-states").empty());
            QTRY_VERIFY(!m_service->requestsTo("/getExam").empty());
            // The gate is still closed, so this name can only come from the stored sign-in.
            QCOMPARE(home().profile().lastNameController().text(), QStringLiteral("Verma"));
            m_service->openGate("home");
            QTRY_VERIFY(!home().isLoading());
        }
        // Lectures and progress depend on an exam. The other branch covers a signed-in student
        // without one as well as the signed-out rows, including the stored false that does have
        // exam 3.
        if (signedIn && examId > 0) {
            QTRY_VERIFY(!m_service->requestsTo("/demo_lectures").empty());
            QTRY_VERIFY(!m_service->requestsTo("/progress_report").empty());
        } else {
            // Every load starts at once: none of these started, none will.
            QVERIFY(!started.contains(QStringLiteral("/api/demo_lectures")));
            QVERIFY(!started.contains(QStringLiteral("/api/progress_report")));
        }
        if (!signedIn)
            QVERIFY(m_service->requestsTo("/index-new").empty());
        delete splash;
    }

    // A stored sign-in whose token was kept in memory only (no credential
    // store) opens the sign-in road, and nothing is loaded for it.
    void restartWithoutTokenSignsInAgain_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("route");
        QTest::newRow("desktop") << "Windows" << 1280.0 << "NewLoginScreen";
        QTest::newRow("phone") << "Android" << 400.0 << "GetStartedPage";
    }
    // No manual clock is installed, so the splash runs in real time within the default five-second
    // limit of QTRY_COMPARE.
    void restartWithoutTokenSignsInAgain()
    {
        QFETCH(QString, platform);
        QFETCH(double, width);
        QFETCH(QString, route);
        Constant::platformName = platform;
        Constant::screenWidth = width;
        storeSignIn(true, 3);
        // Removes only the token; the preferences still say signed in, as they would after a
        // restart that lost a memory-only secret.
        QVERIFY(waitFor(CredentialStore::instance().remove(SignInRecord::kApiTokenSecret)));
        auto splash = std::make_unique<ConstentSplashScreen>(splashStates());
        QSignalSpy routed(splash.get(), &ConstentSplashScreen::routed);
        QTRY_COMPARE(routed.size(), 1);
        QCOMPARE(m_navigator.pageNames(), QStringList{route});
        QVERIFY(!splash->isLoggedIn());
        QVERIFY(!home().isLoading());
        QVERIFY(m_service->requestsTo("/index-new").empty());
    }

    // The logo fills the room the frame and the page leave (a 4.3th of the
    // width all round, 80 more at the sides), and is never drawn larger than
    // the picture itself.
    void splashLooks_data()
    {
        // Each size reaches a different limit: the desktop logo is bound by the height of its
        // room, the mobile one by the width, and the large one by the picture's own size.
        QTest::addColumn<QSize>("window");
        QTest::newRow("desktop") << QSize(1280, 720);
        QTest::newRow("mobile") << QSize(400, 820);
        QTest::newRow("large") << QSize(2400, 1400);
    }
    void splashLooks()
    {
        QFETCH(QSize, window);
        // The splash as the app frames it, with no stored sign-in.
        {
            MyApp app(state<StartTestProveder>());
            app.resize(window);
            app.show();
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            auto* logo = app.findChild<SplashLogo*>(QStringLiteral("logo"));
            QVERIFY(logo);
            // The label exists before its picture is set, so the pixmap has to be awaited.
            QTRY_VERIFY(!logo->pixmap().isNull());
            // For 1280x720 the margin is 297 (297.67 cut to an int), leaving a room of 1280 - 594
            // - 160 = 526 by 720 - 594 = 126.
            const int margin = int(window.width() / 4.3);
            const QSize room(window.width() - 2 * margin - 160, window.height() - 2 * margin);
            const QRect area(logo->mapTo(&app, QPoint(0, 0)), logo->size());
            QCOMPARE(area, QRect(QPoint(margin + 80, margin), room));
            const QSize picture(518, 185);
            // In the 526x126 room the height decides, giving 352x126. In the 400x820 window the
            // room is 54x634 and the logo 54x19. At 2400x1400 the fit would be 795x284, so the cap
            // brings it back to 518x185.
            QSize expected = picture.scaled(room, Qt::KeepAspectRatio);
            if (expected.width() > picture.width())
                expected = picture;
            // Device-independent size removes the screen's scale factor, and the one-pixel
            // allowance below absorbs rounding.
            const QSize drawn = logo->pixmap().deviceIndependentSize().toSize();
            QVERIFY2(std::abs(drawn.width() - expected.width()) <= 1 &&
                         std::abs(drawn.height() - expected.height()) <= 1,
                     qPrintable(QStringLiteral("%1x%2, expected %3x%4")
                                    .arg(drawn.width())
                                    .arg(drawn.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
            if (window == QSize(1280, 720))
                QVERIFY(!TestSupport::saveScreenshot(&app, QStringLiteral("home_splash")).isEmpty());
            else if (window == QSize(400, 820))
                QVERIFY(!TestSupport::saveScreenshot(&app, QStringLiteral("home_splash_mobile")).isEmpty());
        }
        // The inner block has destroyed MyApp by now, so the registry is pointed back at the
        // test's own navigator.
        StateRegistry::instance().setNavigator(&m_navigator);
    }

    // No splash runs here, so the ids it would restore are set by hand; logging out must then
    // clear them.
    void accessBlockedDialog()
    {
        storeSignIn(true, 3);
        Constant::studentId = 101;
        Constant::examId = 3;
        HomeFrame page(new QWidget);
        page.resize(1280, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* dialog = new AccessBlockedDialog(&page);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog deletes itself once a close is accepted, and the QPointer turns null at that
        // moment, so the end of the test can see it without touching freed memory.
        QPointer<AccessBlockedDialog> guard(dialog);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(buttonTexts(dialog), QStringList{"Logout"});
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("content"))->text(),
                 QStringLiteral("You do not have permission to access this app. Please reach out to "
                                "support@vantrel.example for assistance."));
        checkDrawnOverWindow(&page, dialog, QStringLiteral("home_access_blocked"));

        // Neither Escape nor a close request gets the student past it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QVERIFY(dialog->isVisible());

        // Logout is the one way out: it opens the sign-in page, removes the stored flag, clears
        // the student id and closes the dialog.
        QTest::mouseClick(button(dialog, "Logout"), Qt::LeftButton);
        QCOMPARE(m_navigator.pageNames(), QStringList{"NewLoginScreen"});
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(!Constant::studentId);
        QTRY_VERIFY(guard.isNull());
    }

    // Only "Urgent" removes IGNORE; an empty priority is treated like "Normal".
    void newUpdateDialog_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("urgent") << "Urgent" << QStringList{"UPDATE NOW"};
        QTest::newRow("normal") << "Normal" << QStringList{"IGNORE", "UPDATE NOW"};
        QTest::newRow("no priority") << "" << QStringList{"IGNORE", "UPDATE NOW"};
    }
    void newUpdateDialog()
    {
        QFETCH(QString, priority);
        QFETCH(QStringList, buttons);
        HomeFrame page(new QWidget);
        page.resize(1280, 720);
        page.show();
        page.activateWindow();
        // fromArguments() is given no parent, so the page must be the active window before the
        // dialog is created; otherwise the dialog could cover some other window and the geometry
        // check would fail.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // Opened as the app opens it, over the window in front.
        auto* dialog =
            NewUpdateDialog::fromArguments(home().checks(), {{"text_msg", "Version 2.0.9 brings faster mocks."},
                                                             {"priority", priority},
                                                             {"app_url", "https://vantrel.example/download"}});
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<NewUpdateDialog> guard(dialog);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(buttonTexts(dialog), buttons);
        checkDrawnOverWindow(&page, dialog,
                             QStringLiteral("home_new_update_") +
                                 (priority.isEmpty() ? "none" : priority.toLower()));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());

        // UPDATE NOW opens the link and stays, so an urgent update cannot be dismissed.
        QTest::mouseClick(button(dialog, "UPDATE NOW"), Qt::LeftButton);
        QCOMPARE(m_launched, QStringList{"https://vantrel.example/download"});
        QVERIFY(dialog->isVisible());
        // The urgent variant offers no button that closes it, so the test deletes that dialog
        // itself.
        if (QPushButton* ignore = button(dialog, "IGNORE")) {
            QTest::mouseClick(ignore, Qt::LeftButton);
            QTRY_VERIFY(guard.isNull());
        } else {
            delete dialog;
        }
    }

    // Links with a file or javascript scheme are refused before they reach the platform handler,
    // hence the empty m_launched. Plain http is accepted as well as https.
    void updateLinkOnlyForTheWeb()
    {
        QVERIFY(!StartupChecks::launchURL(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!StartupChecks::launchURL(QStringLiteral("javascript:alert(1)")));
        QVERIFY(m_launched.isEmpty());
        QVERIFY(StartupChecks::launchURL(QStringLiteral("http://127.0.0.1:8765/site/download")));
    }

    // The shell and the dashboard both run the check at start: one dialog shows.
    void oneUpdateDialogOnTheDesktop()
    {
        PageNavigator pages;
        pages.resize(1280, 720);
        pages.push(new QWidget);
        // Declared after the PageNavigator it is given, so it is destroyed first, while that
        // object still exists.
        AppNavigator navigator(&pages);
        pages.show();
        // The status is "error" and a dialog is expected all the same, so that field must not be
        // read as meaning no update.
        m_service->reply("/app-update", 200,
                         "{\"status\":\"error\",\"update\":[{\"text_msg\":\"Update\",\"priority\":\"Normal\","
                         "\"app_url\":\"https://v.example/d\"}]}");
        // The two checks run one after the other, so the second finishes while the dialog from the
        // first is still open and must not add another.
        QVERIFY(waitFor(home().updateDetails()));
        QVERIFY(waitFor(home().updateDetails()));
        // Both checks have finished and a dialog opens at once: one, not two.
        QCOMPARE(openDialogs<NewUpdateDialog>().size(), 1);

        // After IGNORE a later check may ask again.
        QTest::mouseClick(button(openDialogs<NewUpdateDialog>().front(), "IGNORE"), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<NewUpdateDialog>().size(), 0);
        // IGNORE closes the dialog without silencing later checks. The last click below leaves
        // none open for the tests that follow.
        QVERIFY(waitFor(home().updateDetails()));
        QTRY_COMPARE(openDialogs<NewUpdateDialog>().size(), 1);
        QTest::mouseClick(button(openDialogs<NewUpdateDialog>().front(), "IGNORE"), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<NewUpdateDialog>().size(), 0);
    }

    // An empty array from /block-student is the answer that marks the student as blocked. The
    // dialog then opens, and the /check-aadhar request must not be sent.
    void blockedStudentThroughTheShell()
    {
        storeSignIn(true, 3);
        Constant::studentId = 101;
        PageNavigator pages;
        pages.resize(1280, 720);
        pages.push(new QWidget);
        AppNavigator navigator(&pages);
        pages.show();
        m_service->reply("/block-student", 200, "[]");
        QVERIFY(waitFor(home().blockStudent()));
        QTRY_COMPARE(openDialogs<AccessBlockedDialog>().size(), 1);
        QVERIFY(m_service->requestsTo("/check-aadhar").empty());
        QTest::mouseClick(button(openDialogs<AccessBlockedDialog>().front(), "Logout"), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<AccessBlockedDialog>().size(), 0);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
    }

private:
    // Writes the profile to the preferences and the token to the credential store, which is what
    // lets restartWithoutTokenSignsInAgain() remove one without the other. An examId of 0 leaves
    // the exam keys out entirely.
    void storeSignIn(bool loginUser, int examId)
    {
        auto& store = PreferencesStore::instance();
        store.setBool(SignInRecord::kLoginUser, loginUser);
        store.setInt(SignInRecord::kCustomersId, 101);
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kMobile, QStringLiteral("9876543210"));
        if (examId > 0) {
            store.setInt(SignInRecord::kExamId, examId);
            store.setString(SignInRecord::kExamName, QStringLiteral("CAT"));
        }
        // The write is asynchronous and must finish before a splash is built, or the splash could
        // find no token. QVERIFY returns only from this helper, so the calling test carries on
        // after a failure here.
        QVERIFY(waitFor(
            CredentialStore::instance().write(SignInRecord::kApiTokenSecret, QStringLiteral("demo-token-101"))));
    }

    // URLs received by the link handler since the last init(), in the order they came.
    QStringList m_launched;
};

// Creates the QApplication the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(HomeScreensTest)
#include "tst_home_screens.moc"
