#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

#include "Account/ServiceUnreachable.h"
#include "AccountTestSupport.h"
#include "AppRoutes.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "DesktopScreen/ChangePasswordScreen.h"
#include "DesktopScreen/NewForgetPassword.h"
#include "DesktopScreen/NewLoginScreen.h"
#include "DesktopScreen/NewSignUpScreen.h"
#include "DesktopScreen/NewVerificationScreen.h"
#include "FakeService.h"
#include "LoginScreen/ForegtPasswordScreen.h"
#include "LoginScreen/LoginScreen.h"
#include "LoginScreen/NewPasswordScreen.h"
#include "LoginScreen/RegisterScreen.h"
#include "LoginScreen/VerificationScreen.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PreferencesStore.h"
#include "Session/SignInRecord.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"
#include "Wiring/AppStates.h"
#include "Wiring/StateLinks.h"

namespace {

const QString kDemoEmail = QStringLiteral("asha@vantrel.example");

template <class Page> Page* topAs(PageNavigator& pages)
{
    return qobject_cast<Page*>(pages.top());
}

QString topName(PageNavigator& pages)
{
    return pages.top() ? QString::fromLatin1(pages.top()->metaObject()->className()) : QString();
}

void click(ArrowBar* bar)
{
    QTest::mouseClick(bar->button(), Qt::LeftButton);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void type(AccountField* field, const QString& text)
{
    field->input()->clear();
    QTest::keyClicks(field->input(), text);
}

} // namespace

// The account pages as a student uses them, against the stand-in service.
class AccountPagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        qputenv("VANTREL_DATA_DIR", m_dataDir.path().toUtf8());
        const QDir fonts(QStringLiteral(VANTREL_SOURCE_DIR "/assets/fonts"));
        for (const QString& font : fonts.entryList({"*.woff", "*.ttf", "*.otf"}))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
        registerAppStates(StateRegistry::instance());
        connectStateLinks(StateRegistry::instance());
        registerAppRoutes();
        m_service = std::make_unique<FakeService>();
        StateRegistry::instance().setMessenger(&m_messenger);
    }

    void cleanupTestCase() { StateRegistry::instance().setMessenger(nullptr); }

    void init()
    {
        SignInRecord::clear().waitForFinished();
        CredentialStore::instance().remove(SignInRecord::kApiTokenSecret).waitForFinished();
        m_service->clearScripts();
        m_service->clearRequests();
        m_messenger.clear();
        Constant::baseUrl = m_service->apiBase();
        Constant::platformName = QStringLiteral("Windows");
        Constant::studentId.reset();
        Constant::startupChecksPending = false;
        m_pages = std::make_unique<PageNavigator>();
        m_navigator = std::make_unique<AppNavigator>(m_pages.get());
        m_pages->resize(1280, 720);
        m_pages->show();
    }

    void cleanup()
    {
        m_navigator.reset();
        m_pages.reset();
    }

    void desktopSignInChecksBothFields()
    {
        auto* page = open<NewLoginScreen>();
        click(page->loginBar());
        QCOMPARE(page->emailField()->error(), QStringLiteral("Email is required"));
        QCOMPARE(page->passwordField()->error(), QStringLiteral("Please enter Password"));
        type(page->emailField(), QStringLiteral("asha@vantrel"));
        type(page->passwordField(), QStringLiteral("12345"));
        click(page->loginBar());
        QCOMPARE(page->emailField()->error(), QStringLiteral("Please enter a valid email"));
        QCOMPARE(page->passwordField()->error(), QStringLiteral("Password should be atleast 6 characters"));
        shot(QStringLiteral("account-desktop-signin-errors"));
        QVERIFY(m_service->requestsTo("/login").empty());
    }

    void desktopSignInOpensTheShell()
    {
        auto* page = open<NewLoginScreen>();
        type(page->emailField(), kDemoEmail);
        type(page->passwordField(), QStringLiteral("demo1234"));
        QVERIFY(page->passwordField()->isObscured());
        auto* eye = page->passwordField()->findChild<QAction*>(QStringLiteral("eye"));
        QVERIFY(eye);
        eye->trigger();
        QVERIFY(!page->passwordField()->isObscured());
        shot(QStringLiteral("account-desktop-signin"));
        click(page->loginBar());
        QVERIFY(page->loginBar()->isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(topName(*m_pages), QStringLiteral("LayoutScreen"), 10000);
        QVERIFY(!page->loginBar()->isBusy());
        // The sign-in page stays beneath the shell.
        QCOMPARE(m_pages->widget(m_pages->depth() - 2), page);
        QCOMPARE(Constant::studentId, std::optional<int>(101));
        // The sign-in asked for the start-up checks; the shell's first dashboard ran them at once.
        QVERIFY(!Constant::startupChecksPending);
        QTRY_COMPARE(m_service->requestsTo("/block-student").size(), std::size_t(1));
    }

    void signUpOffer_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("desktopForm");
        QTest::addColumn<QString>("line");
        QTest::newRow("Windows, desktop form") << "Windows" << true << "New to vantrel? Create Account";
        QTest::newRow("MacOS, desktop form") << "MacOS" << true << "";
        QTest::newRow("Android, mobile form") << "Android" << false << "New to Vantrel? Create Account";
        QTest::newRow("iOS, mobile form") << "iOS" << false << "";
    }
    void signUpOffer()
    {
        QFETCH(QString, platform);
        QFETCH(bool, desktopForm);
        Constant::platformName = platform;
        SignInPage* page = desktopForm ? static_cast<SignInPage*>(open<NewLoginScreen>()) : open<LoginScreen>();
        TapLine* line = page->createAccountLine();
        QTEST(line ? line->plainText() : QString(), "line");
        if (line) {
            click(line);
            QCOMPARE(topName(*m_pages),
                     desktopForm ? QStringLiteral("NewSignUpScreen") : QStringLiteral("RegisterScreen"));
        }
    }

    void mobileSignInRemembersWhatWasSent()
    {
        Constant::platformName = QStringLiteral("Android");
        m_pages->resize(400, 820);
        auto* first = open<LoginScreen>();
        QCOMPARE(first->emailField()->text(), QString());
        QCOMPARE(first->passwordField()->text(), QString());
        type(first->emailField(), kDemoEmail);
        type(first->passwordField(), QStringLiteral("demo1234"));
        click(first->loginBar());
        QTRY_VERIFY_WITH_TIMEOUT(PreferencesStore::instance().contains(SignInRecord::kLoginUser), 10000);
        QVERIFY(!Constant::startupChecksPending);

        auto* again = open<LoginScreen>();
        QTRY_COMPARE(again->passwordField()->text(), QStringLiteral("demo1234"));
        QCOMPARE(again->emailField()->text(), kDemoEmail);
        shot(QStringLiteral("account-mobile-signin"));

        // Every sign-out removes the pair.
        SignInRecord::clear().waitForFinished();
        auto* afterSignOut = open<LoginScreen>();
        QTRY_COMPARE(afterSignOut->passwordField()->text(), QString());
        QCOMPARE(afterSignOut->emailField()->text(), QString());
    }

    void desktopSignUpOpensTheShell()
    {
        auto* page = open<NewSignUpScreen>();
        click(page->signUpBar());
        QCOMPARE(page->firstNameField()->error(), QStringLiteral("Please enter First Name"));
        QCOMPARE(page->lastNameField()->error(), QString());
        QCOMPARE(page->emailField()->error(), QStringLiteral("Email is required"));
        QCOMPARE(page->phoneField()->error(), QStringLiteral("Please enter Phone Number"));
        QCOMPARE(page->passwordField()->error(), QStringLiteral("Password is Required *"));
        shot(QStringLiteral("account-desktop-signup-errors"));
        // A field with an error has a red border; the others keep theirs.
        const auto redBorder = [](AccountField* field) {
            const QImage drawn = field->input()->grab().toImage();
            for (int x = 0; x < 4; ++x) {
                const QColor c = drawn.pixelColor(x, drawn.height() / 2);
                if (c.red() > c.green() + 60)
                    return true;
            }
            return false;
        };
        QVERIFY(redBorder(page->firstNameField()));
        QVERIFY(redBorder(page->emailField()));
        QVERIFY(!redBorder(page->lastNameField()));
        QVERIFY(m_service->requestsTo("/register").empty());

        type(page->firstNameField(), QStringLiteral("Kiran"));
        type(page->lastNameField(), QStringLiteral("Das"));
        type(page->emailField(), QStringLiteral("kiran@vantrel.example"));
        type(page->phoneField(), QStringLiteral("98765432101")); // no limit on the desktop form
        click(page->signUpBar());
        QCOMPARE(page->phoneField()->error(), QStringLiteral("Please enter your 10 digit mobile number"));
        type(page->phoneField(), QStringLiteral("9876543211"));
        type(page->passwordField(), QStringLiteral("kiran123"));
        shot(QStringLiteral("account-desktop-signup"));
        click(page->signUpBar());
        QTRY_COMPARE_WITH_TIMEOUT(topName(*m_pages), QStringLiteral("LayoutScreen"), 10000);
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName), std::optional<QString>("Das"));
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kMobile),
                 std::optional<QString>("9876543211"));
    }

    void mobileSignUpAsksForLastName()
    {
        Constant::platformName = QStringLiteral("Android");
        m_pages->resize(400, 820);
        auto* page = open<RegisterScreen>();
        type(page->firstNameField(), QStringLiteral("Kiran"));
        type(page->emailField(), QStringLiteral("kiran2@vantrel.example"));
        type(page->phoneField(), QStringLiteral("98765432109"));
        QCOMPARE(page->phoneField()->text(), QStringLiteral("9876543210")); // an eleventh digit cannot be typed
        type(page->passwordField(), QStringLiteral("kiran123"));
        click(page->signUpBar());
        QCOMPARE(m_messenger.messages, QStringList{"Please enter your last name"});
        QVERIFY(m_service->requestsTo("/register").empty());
        shot(QStringLiteral("account-mobile-signup"));

        type(page->lastNameField(), QStringLiteral("Das"));
        click(page->signUpBar());
        QTRY_VERIFY_WITH_TIMEOUT(PreferencesStore::instance().contains(SignInRecord::kLoginUser), 10000);
        QTRY_COMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName),
                     std::optional<QString>("Das"));
    }

    // The whole road of a forgotten password: e-mail, a wrong code, the right
    // one, a new password, then a sign-in with it.
    void passwordResetRoad_data()
    {
        QTest::addColumn<bool>("desktopForm");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void passwordResetRoad()
    {
        QFETCH(bool, desktopForm);
        const QString form = desktopForm ? QStringLiteral("desktop") : QStringLiteral("mobile");
        if (!desktopForm) {
            Constant::platformName = QStringLiteral("Android");
            m_pages->resize(400, 820);
        }
        const QString newPassword = QStringLiteral("fresh-") + form;
        SignInPage* signIn = desktopForm ? static_cast<SignInPage*>(open<NewLoginScreen>()) : open<LoginScreen>();
        click(signIn->forgotPasswordLine());

        auto* emailStep = qobject_cast<ForgotPasswordPage*>(m_pages->top());
        QVERIFY(emailStep);
        QCOMPARE(topName(*m_pages),
                 desktopForm ? QStringLiteral("NewForgetPassword") : QStringLiteral("ForegtPasswordScreen"));
        click(emailStep->nextBar());
        QCOMPARE(emailStep->emailField()->error(),
                 desktopForm ? QStringLiteral("Email is required") : QStringLiteral("Email is Required *"));
        type(emailStep->emailField(), kDemoEmail);
        shot(QStringLiteral("account-%1-forgot").arg(form));
        click(emailStep->nextBar());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CodeEntryPage*>(m_pages->top()), 10000);
        auto* codeStep = qobject_cast<CodeEntryPage*>(m_pages->top());
        QCOMPARE(codeStep->email(), kDemoEmail);

        std::string code;
        m_service->withState([&code](devserver::State& state) {
            code = state.data["password_codes"].value("asha@vantrel.example", std::string());
        });
        QCOMPARE(int(code.size()), 4);
        const QString wrong = QString::number((std::stoi(code) + 1) % 10000);
        type(codeStep->otpField(), wrong);
        click(codeStep->nextBar());
        QCOMPARE(m_messenger.messages, QStringList{" Wrong OTP"});
        QCOMPARE(m_pages->top(), codeStep);
        type(codeStep->otpField(), QStringLiteral(" 0") + QString::fromStdString(code) + QStringLiteral(" "));
        shot(QStringLiteral("account-%1-code").arg(form));
        click(codeStep->nextBar());

        auto* resetStep = qobject_cast<NewPasswordPage*>(m_pages->top());
        QVERIFY(resetStep);
        QCOMPARE(topName(*m_pages),
                 desktopForm ? QStringLiteral("ChangePasswordScreen") : QStringLiteral("NewPasswordScreen"));
        QCOMPARE(resetStep->emailField()->text(), kDemoEmail);
        type(resetStep->passwordField(), newPassword);
        type(resetStep->confirmField(), newPassword.toUpper());
        click(resetStep->saveBar());
        QCOMPARE(resetStep->confirmField()->error(), QStringLiteral("New and confirm password mismatched"));
        type(resetStep->confirmField(), newPassword);
        shot(QStringLiteral("account-%1-reset").arg(form));
        click(resetStep->saveBar());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SignInPage*>(m_pages->top()), 10000);
        QCOMPARE(m_messenger.messages.last(), QStringLiteral("Password changed successfully"));
        QCOMPARE(topName(*m_pages),
                 desktopForm ? QStringLiteral("NewLoginScreen") : QStringLiteral("LoginScreen"));

        // The old password is gone; the new one signs in.
        auto* again = qobject_cast<SignInPage*>(m_pages->top());
        type(again->emailField(), kDemoEmail);
        type(again->passwordField(), QStringLiteral("demo1234"));
        click(again->loginBar());
        QTRY_COMPARE_WITH_TIMEOUT(m_messenger.messages.last(), QStringLiteral("Invalid email or password"), 10000);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        type(again->passwordField(), newPassword);
        click(again->loginBar());
        QTRY_VERIFY_WITH_TIMEOUT(PreferencesStore::instance().contains(SignInRecord::kLoginUser), 10000);
        QCOMPARE(Constant::studentId, std::optional<int>(101));
        if (desktopForm)
            QTRY_COMPARE(topName(*m_pages), QStringLiteral("LayoutScreen"));

        // Put the demo password back for the other rows.
        m_service->withState([](devserver::State& state) { state.data["students"][0]["password"] = "demo1234"; });
    }

    // Each account road against a service that fails in each way a reply can
    // fail: the page says the request did not go through, its button comes
    // back, nothing is stored and no page opens; the next try, with a good
    // reply, goes through.
    void failedRepliesSayWhatHappened_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("fault");
        const QStringList roads{"sign-in, desktop",           "sign-in, mobile",
                                "sign-up, desktop",           "sign-up, mobile",
                                "forgotten password, mobile", "new password, desktop"};
        const QStringList faults{"500 with HTML", "empty body", "invalid JSON", "cut off", "reset", "stall"};
        for (const QString& road : roads) {
            for (const QString& fault : faults)
                QTest::addRow("%s: %s", qPrintable(road), qPrintable(fault)) << road << fault;
        }
    }
    void failedRepliesSayWhatHappened()
    {
        QFETCH(QString, road);
        QFETCH(QString, fault);
        const bool mobile = road.endsWith(QLatin1String("mobile"));
        if (mobile) {
            Constant::platformName = QStringLiteral("Android");
            m_pages->resize(400, 820);
        }
        ArrowBar* bar = nullptr;
        std::string path;
        QString next; // the page a good reply opens
        if (road.startsWith(QLatin1String("sign-in"))) {
            SignInPage* page = mobile ? static_cast<SignInPage*>(open<LoginScreen>()) : open<NewLoginScreen>();
            type(page->emailField(), kDemoEmail);
            type(page->passwordField(), QStringLiteral("demo1234"));
            bar = page->loginBar();
            path = "/login";
            next = mobile ? QStringLiteral("MyBottomBarPage") : QStringLiteral("LayoutScreen");
        } else if (road.startsWith(QLatin1String("sign-up"))) {
            SignUpPage* page = mobile ? static_cast<SignUpPage*>(open<RegisterScreen>()) : open<NewSignUpScreen>();
            type(page->firstNameField(), QStringLiteral("Mira"));
            type(page->lastNameField(), QStringLiteral("Sen"));
            type(page->emailField(), QStringLiteral("mira.%1@vantrel.example")
                                         .arg(QTest::currentDataTag())
                                         .remove(QRegularExpression(QStringLiteral("[^a-z.@]"))));
            type(page->phoneField(), QStringLiteral("9876500011"));
            type(page->passwordField(), QStringLiteral("mira1234"));
            bar = page->signUpBar();
            path = "/register";
            next = mobile ? QStringLiteral("MyBottomBarPage") : QStringLiteral("LayoutScreen");
        } else if (road.startsWith(QLatin1String("forgotten"))) {
            auto* page = open<ForegtPasswordScreen>();
            type(page->emailField(), kDemoEmail);
            bar = page->nextBar();
            path = "/forget-password";
            next = QStringLiteral("VerificationScreen");
        } else {
            auto* page = new ChangePasswordScreen(m_navigator.get(), kDemoEmail);
            m_pages->push(page);
            type(page->passwordField(), QStringLiteral("fresh-pass"));
            type(page->confirmField(), QStringLiteral("fresh-pass"));
            bar = page->saveBar();
            path = "/reset-password";
            next = QStringLiteral("NewLoginScreen");
        }
        QWidget* const page = m_pages->top();
        const std::string good = R"({"success":true,"data":"Password changed","otp":1234})";

        TickSource ticks(TickSource::Mode::Manual);
        if (fault == QLatin1String("500 with HTML"))
            m_service->reply(path, 500, "<html><body><h1>Internal Server Error</h1></body></html>");
        else if (fault == QLatin1String("empty body"))
            m_service->reply(path, 200, "");
        else if (fault == QLatin1String("invalid JSON"))
            m_service->reply(path, 200, R"({"success":true,"api_token":)");
        else if (fault == QLatin1String("cut off"))
            m_service->truncate(path, 200, good, 12);
        else if (fault == QLatin1String("reset"))
            m_service->drop(path);
        else {
            m_service->stall(path);
            TickSource::install(&ticks);
        }
        click(bar);
        QVERIFY(bar->isBusy());
        if (fault == QLatin1String("stall")) {
            QTRY_COMPARE(m_service->requestsTo(path).size(), std::size_t(1));
            ticks.advance(std::chrono::milliseconds(60000));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isBusy(), 10000);
        TickSource::install(nullptr);
        QCOMPARE(m_messenger.messages, QStringList{ServiceUnreachable::notCompletedText()});
        QCOMPARE(m_pages->top(), page);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(!Constant::studentId.has_value());
        if (fault == QLatin1String("500 with HTML"))
            shot(QStringLiteral("account-failure-%1").arg(QString::fromStdString(path).mid(1)));

        // Again, with the service answering as it should.
        m_service->clearScripts();
        if (path == "/reset-password")
            m_service->reply(path, 200, good);
        m_messenger.clear();
        click(bar);
        QTRY_COMPARE_WITH_TIMEOUT(topName(*m_pages), next, 10000);
    }

    void resendReturnsToTheEmailStep()
    {
        auto* emailStep = open<NewForgetPassword>();
        type(emailStep->emailField(), kDemoEmail);
        m_service->hold("/forget-password", "code", 200, R"({"success":true,"otp":1111})");
        click(emailStep->nextBar());
        QVERIFY(emailStep->nextBar()->isBusy());
        m_service->openGate("code");
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NewVerificationScreen*>(m_pages->top()), 10000);
        QVERIFY(!emailStep->nextBar()->isBusy());
        click(qobject_cast<NewVerificationScreen*>(m_pages->top())->resendLine());
        QCOMPARE(m_pages->top(), emailStep);
        QCOMPARE(emailStep->emailField()->text(), kDemoEmail);

        m_service->reply("/forget-password", 200, R"({"success":true,"otp":2222})");
        click(emailStep->nextBar());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NewVerificationScreen*>(m_pages->top()), 10000);
        auto* fresh = qobject_cast<NewVerificationScreen*>(m_pages->top());
        type(fresh->otpField(), QStringLiteral("1111"));
        click(fresh->nextBar());
        QCOMPARE(m_messenger.messages, QStringList{" Wrong OTP"});
        type(fresh->otpField(), QStringLiteral("2222"));
        click(fresh->nextBar());
        QCOMPARE(topName(*m_pages), QStringLiteral("ChangePasswordScreen"));
    }

    void emptyCodeIsAskedFor()
    {
        auto* page = new VerificationScreen(m_navigator.get(), QVariant::fromValue(qint64(1234)), kDemoEmail);
        m_pages->push(page);
        click(page->nextBar());
        QCOMPARE(page->otpField()->error(), QStringLiteral("Please enter OTP."));
        QVERIFY(m_messenger.messages.isEmpty());
        QCOMPARE(m_pages->top(), page);
    }

    // At 800 x 600 the desktop card keeps a margin on both sides.
    void desktopCardKeepsItsMargins_data()
    {
        QTest::addColumn<bool>("signUp");
        QTest::newRow("sign-in") << false;
        QTest::newRow("sign-up") << true;
    }
    void desktopCardKeepsItsMargins()
    {
        QFETCH(bool, signUp);
        m_pages->resize(800, 600);
        QWidget* page = signUp ? static_cast<QWidget*>(open<NewSignUpScreen>()) : open<NewLoginScreen>();
        QCoreApplication::processEvents();
        auto* card = page->findChild<QWidget*>(QStringLiteral("card"));
        QVERIFY(card);
        const QRect box(card->mapTo(page, QPoint(0, 0)), card->size());
        QVERIFY2(box.left() >= 24 && box.right() < page->width() - 24,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(box.left()).arg(box.right()).arg(page->width())));
        shot(signUp ? QStringLiteral("account-desktop-signup-800") : QStringLiteral("account-desktop-signin-800"));
    }

    // Return moves on from every field but the last, where it submits the
    // form as its main button does (an empty form shows its messages).
    void returnSubmitsFromTheLastField_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("desktop sign-in") << "NewLoginScreen";
        QTest::newRow("desktop sign-up") << "NewSignUpScreen";
        QTest::newRow("desktop forgotten password") << "NewForgetPassword";
        QTest::newRow("code entry") << "NewVerificationScreen";
        QTest::newRow("new password") << "ChangePasswordScreen";
    }
    void returnSubmitsFromTheLastField()
    {
        QFETCH(QString, page);
        QWidget* form = nullptr;
        if (page == QLatin1String("NewLoginScreen"))
            form = open<NewLoginScreen>();
        else if (page == QLatin1String("NewSignUpScreen"))
            form = open<NewSignUpScreen>();
        else if (page == QLatin1String("NewForgetPassword"))
            form = open<NewForgetPassword>();
        else if (page == QLatin1String("NewVerificationScreen"))
            form = new NewVerificationScreen(m_navigator.get(), QVariant::fromValue(qint64(1234)), kDemoEmail);
        else
            form = new ChangePasswordScreen(m_navigator.get(), QString());
        if (m_pages->top() != form)
            m_pages->push(form);
        const QList<AccountField*> fields = form->findChildren<AccountField*>();
        QVERIFY(!fields.isEmpty());
        const auto errors = [&fields] {
            QStringList shown;
            for (AccountField* field : fields)
                if (!field->error().isEmpty())
                    shown << field->error();
            return shown;
        };
        for (AccountField* field : fields.mid(0, fields.size() - 1)) {
            QTest::keyClick(field->input(), Qt::Key_Return);
            QCOMPARE(errors(), QStringList());
        }
        QTest::keyClick(fields.last()->input(), Qt::Key_Return);
        QVERIFY(!errors().isEmpty());
        QVERIFY(m_service->requests().empty());
    }

private:
    // As the student sees it: after the pending layout and paint events.
    void shot(const QString& name)
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(m_pages.get(), name).isEmpty());
    }

    template <class Page> Page* open()
    {
        Page* page = nullptr;
        if constexpr (std::is_same_v<Page, LoginScreen>)
            page = new LoginScreen(m_navigator.get(), PreferencesStore::instance(), CredentialStore::instance());
        else
            page = new Page(m_navigator.get());
        m_pages->push(page);
        return page;
    }

    QTemporaryDir m_dataDir;
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<PageNavigator> m_pages;
    std::unique_ptr<AppNavigator> m_navigator;
    RecordingMessenger m_messenger;
};

QTEST_MAIN(AccountPagesTest)
#include "tst_account_pages.moc"
