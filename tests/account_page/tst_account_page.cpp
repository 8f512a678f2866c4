#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AllTestListProveder.h"
#include "AppNavigator.h"
#include "AppStates.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "DeleteAccountDialog.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "FakeService.h"
#include "HomeScreenProvider.h"
#include "MenueProveder.h"
#include "PageNavigator.h"
#include "PillButton.h"
#include "PreferencesStore.h"
#include "Screens/EditProfileScreen.h"
#include "Screens/MyAccountPage.h"
#include "ServiceUnreachable.h"
#include "SignInRecord.h"
#include "SignOut.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "StateRegistry.h"
#include "TestSupport.h"
#include "TextFieldValue.h"
#include "TickSource.h"
#include "Widgets/AccountField.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/ProfileContainer.h"
#include "WireHelpers.h"
#include "engine_app.h"

namespace {

AccountRow* row(QWidget* page, const QString& title)
{
    return page->findChild<AccountRow*>(title);
}

QStringList rowTitles(QWidget* page)
{
    QStringList titles;
    for (AccountRow* candidate : page->findChildren<AccountRow*>())
        titles << candidate->text();
    return titles;
}

DeleteAccountDialog* openDialog(QWidget* page)
{
    for (auto* dialog : page->window()->findChildren<DeleteAccountDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QString labelText(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

// The account pages, sign-out and deletion, and profile editing, in both forms.
class AccountPageTest : public SignedInFixture
{
    Q_OBJECT
private:
    QStringList m_launched;
    TickSource m_clock{TickSource::Mode::Manual}; // the menu debounce runs on it

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }

    void useForm(bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
    }

    void signIn()
    {
        auto& store = PreferencesStore::instance();
        store.setBool(SignInRecord::kLoginUser, true);
        store.setInt(SignInRecord::kCustomersId, 101);
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kMobile, QStringLiteral("9876543210"));
        store.setString(SignInRecord::kWhatsapp, QStringLiteral("9123456780"));
        store.setString(SignInRecord::kExamName, QStringLiteral("CAT"));
        store.setInt(SignInRecord::kExamId, 3);
        store.setInt(QStringLiteral("speed_score"), 12);
        auto& credentials = CredentialStore::instance();
        QVERIFY(waitFor(credentials.write(SignInRecord::kPasswordSecret, QStringLiteral("demo1234"))));
        QVERIFY(waitFor(credentials.write(SignInRecord::kApiTokenSecret, QStringLiteral("demo-token-101"))));
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 3;
        Constant::examCategoryId = 1;
        home().getUserDetailsData();
    }

    QString secret(const QString& key)
    {
        QFuture<QString> read = CredentialStore::instance().read(key);
        waitFor(read);
        return read.result();
    }

    bool signedInRecordKept()
    {
        return PreferencesStore::instance().contains(SignInRecord::kLoginUser) &&
               secret(SignInRecord::kPasswordSecret) == QLatin1String("demo1234") &&
               secret(SignInRecord::kApiTokenSecret) == QLatin1String("demo-token-101");
    }

    void releaseDebounce() { m_clock.advance(std::chrono::seconds(1)); }

    // A page shown as a window of its own, the way the tests look at it.
    template <class Page> std::unique_ptr<Page> showPage(int width, int height)
    {
        auto page = std::make_unique<Page>();
        page->resize(width, height);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    static void shot(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(widget, name).isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        Constant::links.insert(QStringLiteral("privacy"), QStringLiteral("https://vantrel.example/privacy"));
        Constant::links.insert(QStringLiteral("faq"), QStringLiteral("https://vantrel.example/faq"));
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [this](const QString& method, const QVariant& arguments) {
                                         engine::MethodReply reply;
                                         reply.ok = method == QLatin1String("launch");
                                         reply.value = true;
                                         m_launched << arguments.toMap().value(QStringLiteral("url")).toString();
                                         return reply;
                                     });
        TickSource::install(&m_clock);
        LayoutPageTable::registerPage(QStringLiteral("DesktopMyAccountPage"),
                                      [] { return new DesktopMyAccountPage; });
        LayoutPageTable::registerPage(QStringLiteral("EditProfileScreen"), [] { return new EditProfileScreen; });
    }

    void cleanupTestCase()
    {
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"), {});
        TickSource::install(nullptr);
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
        m_service.reset();
    }

    void init()
    {
        releaseDebounce();
        StateRegistry::instance().setNavigator(&m_navigator);
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        resetService(); // signs in through the stored record below
        m_launched.clear();
        menu().updateScreen(QStringLiteral("Profile"));
        menu().testTypeData();
        useForm(true);
        signIn();
    }

    // ---- the account pages ----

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
        Constant::platformName = platform;
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>();
        else
            page = std::make_unique<MyAccountPage>();
        QTEST(rowTitles(page.get()), "rows");
        QCOMPARE(labelText(page.get(), "firstName"), QStringLiteral("Asha"));
        QCOMPARE(labelText(page.get(), "userEmail"), QStringLiteral("asha@vantrel.example"));
        auto* avatar = page->findChild<ProfileContainer*>(QStringLiteral("avatar"));
        QVERIFY(avatar);
        QCOMPARE(avatar->text(), QStringLiteral("AV"));
        QCOMPARE(avatar->size(), desktop ? QSize(120, 120) : QSize(106, 106));
        for (AccountRow* candidate : page->findChildren<AccountRow*>()) {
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
        std::unique_ptr<QWidget> page(desktop ? static_cast<QWidget*>(new DesktopMyAccountPage)
                                              : static_cast<QWidget*>(new MyAccountPage));
        row(page.get(), title)->click();
        QTEST(menu().currentScreen(), "screen");
        QTEST(m_navigator.pageNames(), "pages");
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
        DesktopMyAccountPage page;
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("EditProfile"));
        QVERIFY(!menu().menuReady());
        // A second tap inside the second does nothing.
        menu().updateScreen(QStringLiteral("Profile"));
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
        MyAccountPage page;
        home().firstNameController().setText(QStringLiteral("unsaved"));
        home().whatsappController().clear();
        row(&page, QStringLiteral("Edit profile information"))->click();
        QCOMPARE(home().firstNameController().text(), QStringLiteral("Asha"));
        QCOMPARE(home().whatsappController().text(), QStringLiteral("9123456780"));
        QCOMPARE(m_navigator.pageNames(), QStringList{"EditProfileScreen"});
    }

    void mobileBackCloses()
    {
        useForm(false);
        MyAccountPage page;
        page.backButton()->click();
        QCOMPARE(m_navigator.pops, 1);
        QTest::keyClick(&page, Qt::Key_Escape);
        QCOMPARE(m_navigator.pops, 2);
        QCOMPARE(page.backButton()->geometry(), QRect(5, 45, 30, 30));
    }

    // ---- sign-out ----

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
            page = std::make_unique<DesktopMyAccountPage>();
        else
            page = std::make_unique<MyAccountPage>();
        row(page.get(), QStringLiteral("Logout"))->click();
        // No question first: the sign-in page of the form opens at once.
        QFETCH(QString, signInPage);
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        QTRY_VERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        auto& store = PreferencesStore::instance();
        for (const QString& key : {SignInRecord::kLoginUser, SignInRecord::kEmail, SignInRecord::kUserName,
                                   SignInRecord::kExamId, QStringLiteral("speed_score")})
            QVERIFY2(!store.contains(key), qPrintable(key));
        QVERIFY(!Constant::examId);
        QTEST(Constant::examCategoryId, "examCategoryId");
        QTEST(menu().testType(), "testType");
        QCOMPARE(menu().currentScreen(), QStringLiteral("Profile"));
        QVERIFY(m_service->requests().empty());
    }

    // ---- account deletion ----

    void deletionDialogAsksFirst_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << true << 1280;
        QTest::newRow("mobile") << false << 400;
    }
    void deletionDialogAsksFirst()
    {
        QFETCH(bool, desktop);
        QFETCH(int, width);
        useForm(desktop);
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>();
        else
            page = std::make_unique<MyAccountPage>();
        page->resize(width, desktop ? 720 : 820);
        page->show();
        row(page.get(), QStringLiteral("Delete Account"))->click();
        DeleteAccountDialog* dialog = openDialog(page.get());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QVERIFY(!dialog->isDismissible());
        QCOMPARE(dialog->form(), desktop ? DeleteAccountDialog::Form::Desktop : DeleteAccountDialog::Form::Mobile);
        QCOMPARE(labelText(dialog, "title"), QStringLiteral("We're sorry to see you go! \U0001F494"));
        QCOMPARE(labelText(dialog, "note"), QStringLiteral("Please note: Deleting your account is permanent and "
                                                           "cannot be undone.\nOnce deleted:"));
        QStringList bullets;
        for (auto* line : dialog->findChildren<QLabel*>(QStringLiteral("bulletText")))
            bullets << line->text();
        QCOMPARE(bullets, (QStringList{"All your personal data will be completely erased for privacy reasons.",
                                       "Any active admissions or enrollments will be cancelled.",
                                       "This action cannot be reversed under any circumstances."}));
        QCOMPARE(labelText(dialog, "question"),
                 QStringLiteral("Are you absolutely sure you want to delete your account?"));
        QCOMPARE(dialog->backButton()->text(), QStringLiteral("No, Take Me Back"));
        QCOMPARE(dialog->deleteButton()->text(), QStringLiteral("Yes, Delete My Account"));
        // In this order, left-aligned, neither cut short.
        const QRect back = dialog->backButton()->geometry();
        const QRect yes = dialog->deleteButton()->geometry();
        QVERIFY(back.x() < yes.x() || (back.x() == yes.x() && back.y() < yes.y()));
        QCOMPARE(back.x(), dialog->findChild<QLabel*>(QStringLiteral("question"))->x());
        QVERIFY(yes.width() >= dialog->deleteButton()->sizeHint().width());
        QVERIFY(back.width() >= dialog->backButton()->sizeHint().width());
        const int cardWidth = dialog->card()->width();
        QCOMPARE(cardWidth, desktop ? qRound(width / 1.8) : width - 24);
        shot(dialog, desktop ? QStringLiteral("account_delete_dialog_desktop")
                             : QStringLiteral("account_delete_dialog_mobile"));

        // Neither Esc nor a click beside the card closes it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());
        QPointer<DeleteAccountDialog> watched = dialog;
        dialog->backButton()->click();
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
        QVERIFY(m_service->requests().empty());
        QVERIFY(signedInRecordKept());
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    void deletionReplies_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pages");
        const QString yes = R"({"success":true,"message":"Your account has been deleted"})";
        const QString no = R"({"success":false,"message":"Pending orders"})";
        QTest::newRow("desktop, deleted")
            << true << 200 << yes << true << QStringList{"Your account has been deleted"}
            << QStringList{"NewLoginScreen"};
        QTest::newRow("mobile, deleted")
            << false << 200 << yes << true << QStringList{"Your account has been deleted"}
            << QStringList{"LoginScreen"};
        QTest::newRow("refused") << true << 200 << no << false << QStringList{"Pending orders"} << QStringList{};
        QTest::newRow("mobile, refused")
            << false << 200 << no << false << QStringList{"Pending orders"} << QStringList{};
        QTest::newRow("server error") << true << 500 << yes << false << QStringList{} << QStringList{};
        QTest::newRow("not JSON") << false << 200 << "<html>oops</html>" << false << QStringList{}
                                  << QStringList{};
        QTest::newRow("service unreachable")
            << true << 0 << QString() << false << QStringList{ServiceUnreachable::text()} << QStringList{};
    }
    void deletionReplies()
    {
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, deleted);
        useForm(desktop);
        if (status == 0)
            m_service->drop("/delete-account");
        else
            m_service->hold("/delete-account", "delete", status, body.toStdString());
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>();
        else
            page = std::make_unique<MyAccountPage>();
        page->show();
        row(page.get(), QStringLiteral("Delete Account"))->click();
        DeleteAccountDialog* dialog = openDialog(page.get());
        QVERIFY(dialog);
        const auto face = [dialog] {
            QWidget* button = dialog->deleteButton();
            return button->grab().toImage().pixelColor(6, button->height() / 2);
        };
        const QColor ready = face();
        dialog->deleteButton()->click();
        QVERIFY(home().isLoading());
        // A second press while the deletion runs sends nothing, and the button
        // looks disabled.
        QVERIFY(!dialog->deleteButton()->isEnabled());
        QVERIFY(face().hslSaturation() < ready.hslSaturation());
        dialog->deleteButton()->click();
        m_service->openGate("delete");
        QTRY_VERIFY(!home().isLoading());
        const auto sent = m_service->requestsTo("/delete-account");
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(fieldNames(sent.at(0)), QStringList{"student_id"});
        QCOMPARE(fieldValue(sent.at(0), "student_id"), QStringLiteral("101"));
        QTEST(m_messenger.messages, "messages");
        QTEST(m_navigator.pageNames(), "pages");
        if (deleted) {
            QTRY_VERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
            QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
            QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        } else {
            // Everything stays, and so does the dialog, to try again or go back.
            QVERIFY(signedInRecordKept());
            QVERIFY(Constant::studentId == std::optional<int>(101));
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->deleteButton()->isEnabled());
            dialog->backButton()->click();
        }
    }

    // In the app the sign-in page opens over the page the dialog belongs to;
    // the dialog steps aside rather than block the sign-in page.
    void deletionDialogMakesWayForSignIn()
    {
        useForm(false);
        m_service->reply("/delete-account", 200, R"({"success":true,"message":"Your account has been deleted"})");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new PageNavigator(&window);
        layout->addWidget(pages);
        AppNavigator navigator(pages);
        AppNavigator::registerPage(QStringLiteral("LoginScreen"), [](const QVariantMap&) {
            auto* signIn = new QLabel(QStringLiteral("sign in"));
            signIn->setObjectName(QStringLiteral("LoginScreen"));
            return signIn;
        });
        auto* page = new MyAccountPage;
        pages->push(page);
        window.resize(400, 820);
        window.show();
        row(page, QStringLiteral("Delete Account"))->click();
        QPointer<DeleteAccountDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        dialog->deleteButton()->click();
        QTRY_COMPARE(pages->top()->objectName(), QStringLiteral("LoginScreen"));
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        StateRegistry::instance().setNavigator(&m_navigator);
    }

    // ---- profile editing ----

    void fieldChecks_data()
    {
        using F = EditProfileScreen::Field;
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("first name empty") << int(F::FirstName) << ""
                                          << "Please enter First Name";
        QTest::newRow("first name") << int(F::FirstName) << "Asha"
                                    << "";
        QTest::newRow("first name of a blank") << int(F::FirstName) << " "
                                               << "";
        QTest::newRow("last name empty") << int(F::LastName) << ""
                                         << "Please enter Last Name";
        // The read-only e-mail address is never checked.
        QTest::newRow("e-mail empty") << int(F::Email) << ""
                                      << "";
        QTest::newRow("e-mail plain") << int(F::Email) << "asha.v@vantrel.example"
                                      << "";
        QTest::newRow("e-mail underscore, plus, hyphen") << int(F::Email) << "a_b+c-d@van-trel.co"
                                                         << "";
        QTest::newRow("e-mail no dot after @") << int(F::Email) << "asha@localhost"
                                               << "";
        QTest::newRow("e-mail non-ASCII letter") << int(F::Email) << "äsha@vantrel.example"
                                                 << "";
        QTest::newRow("phone empty") << int(F::Phone) << ""
                                     << "Please enter Phone Number";
        QTest::newRow("phone of 9") << int(F::Phone) << "987654321"
                                    << "Please enter a valid 10-digit number";
        QTest::newRow("phone of 10") << int(F::Phone) << "9876543210"
                                     << "";
        QTest::newRow("phone of 10 letters") << int(F::Phone) << "abcdefghij"
                                             << "";
        QTest::newRow("phone of 11") << int(F::Phone) << "98765432101"
                                     << "Please enter a valid 10-digit number";
        QTest::newRow("WhatsApp empty") << int(F::WhatsApp) << ""
                                        << "Please enter WhatsApp Number";
        QTest::newRow("WhatsApp of 9") << int(F::WhatsApp) << "912345678"
                                       << "Please enter a valid 10-digit number";
    }
    void fieldChecks()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QTEST(EditProfileScreen::check(EditProfileScreen::Field(field), text), "message");
    }

    void editFormsFollowTheDesktopRule_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("Windows, narrow") << "Windows" << 400.0 << true;
        QTest::newRow("MacOS") << "MacOS" << 600.0 << true;
        QTest::newRow("Android, 1001 wide") << "Android" << 1001.0 << true;
        QTest::newRow("Android, 1000 wide") << "Android" << 1000.0 << false;
    }
    void editFormsFollowTheDesktopRule()
    {
        QFETCH(QString, platform);
        QFETCH(double, width);
        Constant::platformName = platform;
        Constant::screenWidth = width;
        EditProfileScreen page;
        QTEST(page.isDesktopForm(), "desktop");
        QCOMPARE(labelText(&page, "title"), QStringLiteral("Edit Profile"));
    }

    void editShowsTheSharedFields()
    {
        EditProfileScreen page;
        using F = EditProfileScreen::Field;
        const QList<QPair<F, QString>> expected{{F::FirstName, "Asha"},
                                                {F::LastName, "Verma"},
                                                {F::Email, "asha@vantrel.example"},
                                                {F::Phone, "9876543210"},
                                                {F::WhatsApp, "9123456780"}};
        for (const auto& [which, text] : expected)
            QCOMPARE(page.field(which)->text(), text);
        QVERIFY(page.field(F::Email)->input()->isReadOnly());
        QCOMPARE(page.field(F::Email)->input()->placeholderText(), QStringLiteral("Enter Email Address"));
        QCOMPARE(page.field(F::Phone)->input()->maxLength(), 10);
        QCOMPARE(page.field(F::WhatsApp)->input()->placeholderText(), QStringLiteral("Enter WhatsApp Number"));
        QVERIFY(!page.sameAsMobile()->isChecked());
        QCOMPARE(page.sameAsMobile()->text(), QStringLiteral("Same as mobile number"));
        QCOMPARE(page.updateButton()->text(), QStringLiteral("Update Profile"));

        // Typing edits the shared field itself; an eleventh digit is not taken.
        page.field(F::FirstName)->input()->clear();
        QTest::keyClicks(page.field(F::FirstName)->input(), QStringLiteral("Bea"));
        QCOMPARE(home().firstNameController().text(), QStringLiteral("Bea"));
        page.field(F::Phone)->input()->selectAll();
        QTest::keyClicks(page.field(F::Phone)->input(), QStringLiteral("12345678901"));
        QCOMPARE(home().mobileController().text(), QStringLiteral("1234567890"));
        // A fill from the record shows in the open page.
        home().getUserDetailsData();
        QCOMPARE(page.field(F::FirstName)->text(), QStringLiteral("Asha"));
    }

    void sameAsMobile()
    {
        using F = EditProfileScreen::Field;
        EditProfileScreen page;
        page.sameAsMobile()->click();
        QVERIFY(page.sameAsMobileFlag());
        QCOMPARE(home().whatsappController().text(), QStringLiteral("9876543210"));
        QCOMPARE(page.field(F::WhatsApp)->text(), QStringLiteral("9876543210"));
        // A copy at the tick only.
        page.field(F::Phone)->input()->selectAll();
        QTest::keyClicks(page.field(F::Phone)->input(), QStringLiteral("9000000000"));
        QCOMPARE(home().whatsappController().text(), QStringLiteral("9876543210"));
        // Unticking clears it.
        page.sameAsMobile()->click();
        QVERIFY(!page.sameAsMobileFlag());
        QCOMPARE(home().whatsappController().text(), QString());
        // Ticking with an empty phone leaves it empty.
        home().mobileController().clear();
        page.sameAsMobile()->click();
        QCOMPARE(home().whatsappController().text(), QString());

        // A new page starts unticked whatever the last one had.
        EditProfileScreen again;
        QVERIFY(!again.sameAsMobile()->isChecked());
        QVERIFY(!again.sameAsMobileFlag());
    }

    void failingChecksSendNothing()
    {
        using F = EditProfileScreen::Field;
        EditProfileScreen page;
        home().whatsappController().clear();
        home().lastNameController().clear();
        home().mobileController().setText(QStringLiteral("98765"));
        StartedRequests started;
        QVERIFY(!page.submit());
        QCOMPARE(page.field(F::FirstName)->error(), QString());
        QCOMPARE(page.field(F::LastName)->error(), QStringLiteral("Please enter Last Name"));
        QCOMPARE(page.field(F::Phone)->error(), QStringLiteral("Please enter a valid 10-digit number"));
        QCOMPARE(page.field(F::WhatsApp)->error(), QStringLiteral("Please enter WhatsApp Number"));
        QCOMPARE(started.to("/save-details"), 0);
        QVERIFY(m_service->requestsTo("/save-details").empty());
        QVERIFY(!home().profileSaving());

        // The read-only address is sent as stored, whatever signs it holds.
        m_service->reply("/save-details", 200, R"({"success":true,"message":"Profile updated successfully"})");
        home().lastNameController().setText(QStringLiteral("Verma"));
        home().mobileController().setText(QStringLiteral("9876543210"));
        page.sameAsMobile()->click();
        home().emailController().setText(QStringLiteral("a_b+c@x.co"));
        QVERIFY(page.submit());
        QCOMPARE(page.field(F::Email)->error(), QString());
        QCOMPARE(page.field(F::WhatsApp)->error(), QString());
        QTRY_COMPARE(int(m_service->requestsTo("/save-details").size()), 1);
        QCOMPARE(fieldValue(m_service->requestsTo("/save-details").at(0), "email"), QStringLiteral("a_b+c@x.co"));
        QTRY_VERIFY(!home().profileSaving());
    }

    void saveSendsTheFiveTexts()
    {
        using F = EditProfileScreen::Field;
        m_service->hold("/save-details", "save", 200,
                        R"({"success":true,"message":"Profile updated successfully"})");
        EditProfileScreen page;
        page.resize(400, 820);
        page.show();
        page.field(F::FirstName)->input()->selectAll();
        QTest::keyClicks(page.field(F::FirstName)->input(), QStringLiteral("Bea"));
        page.field(F::LastName)->input()->selectAll();
        QTest::keyClicks(page.field(F::LastName)->input(), QStringLiteral("Iyer"));
        page.updateButton()->click();
        // The indicator takes the button's place while the save runs.
        QVERIFY(home().profileSaving());
        QVERIFY(!page.updateButton()->isVisible());
        QVERIFY(page.busyIndicator()->isVisible());
        m_service->openGate("save");
        QTRY_VERIFY(page.updateButton()->isVisible());
        QVERIFY(!page.busyIndicator()->isVisible());
        const auto sent = m_service->requestsTo("/save-details");
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(fieldNames(sent.at(0)),
                 (QStringList{"student_id", "first_name", "last_name", "whatsapp", "email", "mobile"}));
        QCOMPARE(fieldValue(sent.at(0), "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(sent.at(0), "first_name"), QStringLiteral("Bea"));
        QCOMPARE(fieldValue(sent.at(0), "last_name"), QStringLiteral("Iyer"));
        QCOMPARE(fieldValue(sent.at(0), "whatsapp"), QStringLiteral("9123456780"));
        QCOMPARE(fieldValue(sent.at(0), "email"), QStringLiteral("asha@vantrel.example"));
        QCOMPARE(fieldValue(sent.at(0), "mobile"), QStringLiteral("9876543210"));
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});
        QCOMPARE(Constant::firstName, QStringLiteral("Bea"));
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName).value_or(QString()),
                 QStringLiteral("Iyer"));
        // No navigation; the typed texts stay.
        QVERIFY(m_navigator.pageNames().isEmpty());
        QCOMPARE(m_navigator.pops, 0);
        QCOMPARE(page.field(F::FirstName)->text(), QStringLiteral("Bea"));
        shot(&page, QStringLiteral("edit_profile_mobile_saved"));
    }

    void saveFailuresBringTheButtonBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("refused") << "refused";
        QTest::newRow("server error") << "500";
        QTest::newRow("not JSON") << "html";
        QTest::newRow("connection dropped") << "drop";
    }
    void saveFailuresBringTheButtonBack()
    {
        QFETCH(QString, fault);
        if (fault == QLatin1String("refused"))
            m_service->hold("/save-details", "save", 200, R"({"success":false,"message":"E-mail taken"})");
        else if (fault == QLatin1String("500"))
            m_service->hold("/save-details", "save", 500, R"({"success":true,"message":"x"})");
        else if (fault == QLatin1String("html"))
            m_service->hold("/save-details", "save", 200, "<html></html>");
        else
            m_service->drop("/save-details");
        EditProfileScreen page;
        page.show();
        QVERIFY(page.submit());
        QVERIFY(home().profileSaving());
        m_service->openGate("save");
        QTRY_VERIFY(!home().profileSaving());
        QVERIFY(page.updateButton()->isVisible());
        QVERIFY(!page.busyIndicator()->isVisible());
        // Only a save that got no reply at all says so, in one bar.
        QCOMPARE(m_messenger.messages,
                 fault == QLatin1String("drop") ? QStringList{ServiceUnreachable::text()} : QStringList());
        QCOMPARE(Constant::firstName, QStringLiteral("Asha"));
    }

    void editBackButtons()
    {
        useForm(false);
        {
            EditProfileScreen page;
            QVERIFY(!page.isDesktopForm());
            page.backButton()->click();
            QTest::keyClick(&page, Qt::Key_Escape);
            QCOMPARE(m_navigator.pops, 2);
        }
        useForm(true);
        menu().updateScreen(QStringLiteral("EditProfile"));
        EditProfileScreen page;
        page.backButton()->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("Profile"));
        QCOMPARE(m_navigator.pops, 2);
    }

    // ---- inside the desktop shell, and what the student sees ----

    // A new student's selector asks for an exam until one is chosen; a
    // sign-out takes the choice with it.
    void examSelectorPromptsUntilAnExamIsChosen()
    {
        SignOut::forgetStudent();
        QCOMPARE(ExamSelector::shownText(), QStringLiteral("Select your exam"));
        state<AllTestListProveder>().changeExam(QStringLiteral("CAT"), 3);
        QCOMPARE(ExamSelector::shownText(), QStringLiteral("CAT"));
        SignOut::forgetStudent();
        QCOMPARE(ExamSelector::shownText(), QStringLiteral("Select your exam"));
    }

    void desktopShellRoundTrip()
    {
        menu().updateScreen(QStringLiteral("Profile"));
        PageNavigator pages;
        auto* shell = new LayoutScreen;
        pages.push(shell);
        pages.resize(1280, 720);
        pages.show();
        QCoreApplication::processEvents();
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopMyAccountPage"));
        shot(&pages, QStringLiteral("account_page_desktop_shell"));

        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        QCOMPARE(shell->currentPageName(), QStringLiteral("EditProfileScreen"));
        auto* edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        QVERIFY(edit);
        QVERIFY(edit->isDesktopForm());
        shot(&pages, QStringLiteral("edit_profile_desktop_shell"));
        edit->field(EditProfileScreen::Field::LastName)->input()->selectAll();
        QTest::keyClicks(edit->field(EditProfileScreen::Field::LastName)->input(), QStringLiteral("Rao"));
        QVERIFY(edit->submit());
        QTRY_VERIFY(!home().profileSaving());
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});

        edit->backButton()->click();
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopMyAccountPage"));
        // The saved name shows on the account page as soon as it is built.
        QCOMPARE(labelText(shell->currentPage(), "firstName"), QStringLiteral("Asha"));
        auto* avatar = shell->currentPage()->findChild<ProfileContainer*>(QStringLiteral("avatar"));
        QCOMPARE(avatar->text(), QStringLiteral("AR"));

        // Unsaved edits stay in the shared fields across a round trip.
        releaseDebounce();
        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        edit->field(EditProfileScreen::Field::FirstName)->input()->selectAll();
        QTest::keyClicks(edit->field(EditProfileScreen::Field::FirstName)->input(), QStringLiteral("Draft"));
        edit->backButton()->click();
        releaseDebounce();
        row(shell->currentPage(), QStringLiteral("Edit profile information"))->click();
        edit = qobject_cast<EditProfileScreen*>(shell->currentPage());
        QCOMPARE(edit->field(EditProfileScreen::Field::FirstName)->text(), QStringLiteral("Draft"));
    }

    void mobileScreens()
    {
        useForm(false);
        auto account = showPage<MyAccountPage>(400, 820);
        shot(account.get(), QStringLiteral("account_page_mobile"));
        auto edit = showPage<EditProfileScreen>(400, 820);
        QVERIFY(!edit->isDesktopForm());
        home().whatsappController().clear();
        home().mobileController().setText(QStringLiteral("98765"));
        edit->submit();
        shot(edit.get(), QStringLiteral("edit_profile_mobile_checks"));
    }
};

QTEST_MAIN(AccountPageTest)
#include "tst_account_page.moc"
