/*
 * Puts the process into the same signed-in state before each account page test and gives the tests
 * short ways to find what a page shows. Much of that state is global: the constants, the
 * preferences, the credential store and the state registry outlive a single test, so it is rebuilt
 * each time. A suite calls initSuite() once for the hooks and page builders, initEach() before
 * every test, and cleanupSuite() at the end to unhook what points into the fixture. Order matters
 * inside initEach(): the old student is wiped before the new one is written.
 */
#pragma once

// The fixture the account page tests share: the signed-in student Asha with
// her stored record, a recorder for the links the pages launch, and the menu's
// debounce on a manual clock.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Account/ServiceUnreachable.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Dialogs/DeleteAccountDialog.h"
#include "FakeService.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PillButton.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Screens/EditProfileScreen.h"
#include "Screens/MyAccountPage.h"
#include "Session/SignInRecord.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/AccountField.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/ProfileContainer.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "engine_app.h"

namespace {

// Rows are looked up by object name, which has to equal the title shown. The result is null when
// the page has no such row.
inline AccountRow* row(QWidget* page, const QString& title)
{
    return page->findChild<AccountRow*>(title);
}

// The titles come in the order of the child objects, so a test that compares the list also checks
// the order in which the rows were added.
inline QStringList rowTitles(QWidget* page)
{
    QStringList titles;
    for (AccountRow* candidate : page->findChildren<AccountRow*>())
        titles << candidate->text();
    return titles;
}

// The search starts at the top-level window, so it also finds a dialog that is not a child of the
// page itself. A closed dialog may still be among the children, which is why hidden ones are
// passed over.
inline DeleteAccountDialog* openDialog(QWidget* page)
{
    for (auto* dialog : page->window()->findChildren<DeleteAccountDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

inline QString labelText(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

// This class has no Q_OBJECT and no slots, so Qt Test does not see its methods. Each suite
// declares its own initTestCase(), cleanupTestCase() and init() and forwards them here.
class AccountPageFixture : public SignedInFixture
{
protected:
    // Filled by the launcher handler in the order of the calls and emptied before each test.
    QStringList m_launched;
    TickSource m_clock{TickSource::Mode::Manual}; // the menu debounce runs on it

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }
    OrderListProvider& orders() { return state<OrderListProvider>(); }
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }

    // Sets the platform name and the screen width together so they cannot contradict each other.
    // Call it before building a page.
    void useForm(bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
    }

    // The student is written to three places: the preferences, the credential store and the
    // constants in memory. The provider loads the details last, when all three already hold Asha.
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
        // A stored value that is not one of the SignInRecord keys. The sign-out test checks that
        // it goes as well.
        store.setInt(QStringLiteral("speed_score"), 12);
        auto& credentials = CredentialStore::instance();
        // The credential store works asynchronously, so each write is awaited. Otherwise a test
        // could read a secret before it is there.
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

    // Waits for the read and returns its result. Tests take an empty string to mean that the
    // secret has been erased.
    QString secret(const QString& key)
    {
        QFuture<QString> read = CredentialStore::instance().read(key);
        waitFor(read);
        return read.result();
    }

    // True only if the sign-in flag and both secrets are still there with the values signIn()
    // wrote. Deletion tests use it to prove that nothing was half erased.
    bool signedInRecordKept()
    {
        return PreferencesStore::instance().contains(SignInRecord::kLoginUser) &&
               secret(SignInRecord::kPasswordSecret) == QLatin1String("demo1234") &&
               secret(SignInRecord::kApiTokenSecret) == QLatin1String("demo-token-101");
    }

    // Moves the manual clock one second on, which ends the menu's pause between taps without any
    // real waiting.
    void releaseDebounce() { m_clock.advance(std::chrono::seconds(1)); }

    // A page shown as a window of its own, the way the tests look at it,
    // built with the objects it is handed.
    template <class Page, class... Objects>
    std::unique_ptr<Page> showPage(int width, int height, Objects&&... objects)
    {
        // Forwarding keeps references as references, so the page works on the shared providers and
        // the test can watch their state change.
        auto page = std::make_unique<Page>(std::forward<Objects>(objects)...);
        page->resize(width, height);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    static void shot(QWidget* widget, const QString& name)
    {
        // Lets pending layout and paint events run first, so the picture shows the finished page.
        // An empty path from the helper means that nothing was saved.
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(widget, name).isEmpty());
    }

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        setUpOnce();
        Constant::links.insert(QStringLiteral("privacy"), QStringLiteral("https://vantrel.example/privacy"));
        Constant::links.insert(QStringLiteral("faq"), QStringLiteral("https://vantrel.example/faq"));
        // Takes the place of the platform's link launcher, so no browser opens. Every call has its
        // url recorded, but only the method "launch" is answered as successful. The handler
        // captures this fixture, so cleanupSuite() has to remove it.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [this](const QString& method, const QVariant& arguments) {
                                         engine::MethodReply reply;
                                         reply.ok = method == QLatin1String("launch");
                                         reply.value = true;
                                         m_launched << arguments.toMap().value(QStringLiteral("url")).toString();
                                         return reply;
                                     });
        TickSource::install(&m_clock);
        // The builders run when the shell asks for a page and make a new one each time. Text that
        // must survive leaving a page therefore has to live in the providers.
        LayoutPageTable::registerPage(QStringLiteral("DesktopMyAccountPage"), [] {
            return new DesktopMyAccountPage(state<HomeScreenProvider>(), state<MenueProveder>(),
                                            state<OrderListProvider>());
        });
        LayoutPageTable::registerPage(QStringLiteral("EditProfileScreen"), [] {
            // The navigator is looked up when the page is built, not at registration, so the page
            // gets the one that initEach() has set by then.
            return new EditProfileScreen(state<HomeScreenProvider>(), state<MenueProveder>(),
                                         StateRegistry::instance().navigator());
        });
    }
    void cleanupSuite()
    {
        // The handler, the clock and the registry all hold pointers into the fixture. They are
        // cleared here so that none is left dangling once the fixture is gone.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"), {});
        TickSource::install(nullptr);
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
        m_service.reset();
    }
    void initEach()
    {
        // The clock outlives a single test, so a tap near the end of the last one could still hold
        // the menu back. Moving on a second first gives each test a menu that reacts.
        releaseDebounce();
        StateRegistry::instance().setNavigator(&m_navigator);
        // The order counts here: forgetting the student and clearing the preferences must come
        // before signIn(), or they would wipe the new record.
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        resetService(); // signs in through the stored record below
        m_launched.clear();
        menu().updateScreen(QStringLiteral("Profile"));
        menu().testTypeData();
        // Desktop is the starting form. Tests for mobile switch with useForm(false) before they
        // build their page.
        useForm(true);
        signIn();
    }
};
