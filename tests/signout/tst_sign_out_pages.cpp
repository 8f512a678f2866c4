// One student after another on the mobile form, through the sign-in page and
// the exam chooser as a student goes: every tab page, the ones the first
// student saw included, shows the second student's initials and name and
// nothing of the first.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "AppRoutes.h"
#include "Constant.h"
#include "LoginScreen/LoginScreen.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PageStackRoot.h"
#include "PreferencesStore.h"
#include "Screens/MyBottomBarPage.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/RouteArguments.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/ProfileContainer.h"
#include "Widgets/SelectExamDialog.h"

using namespace std::chrono_literals;

namespace {

struct Student
{
    QString email;
    QString firstName;
    QString lastName;
    QString initials;
};

// The two students share no name, initials or address, so a text left over from one cannot be
// taken for the other's.
const Student kAsha{QStringLiteral("asha@vantrel.example"), QStringLiteral("Asha"), QStringLiteral("Verma"),
                    QStringLiteral("AV")};
const Student kRavi{QStringLiteral("ravi@vantrel.example"), QStringLiteral("Ravi"), QStringLiteral("Nair"),
                    QStringLiteral("RN")};

} // namespace

class SignOutPagesTest : public SignedInFixture
{
    Q_OBJECT

    TickSource m_ticks{TickSource::Mode::Manual};
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;

    // A dialog is a window of its own, so it is looked up among the top-level widgets. Asking for
    // visibility skips a chooser that is closed but not yet deleted.
    static SelectExamDialog* openChooser()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<SelectExamDialog*>(widget);
            if (dialog && dialog->mode() == SelectExamDialog::Mode::Chooser && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Null while any other page is on top, such as the sign-in page; signIn() polls it for that
    // reason.
    MyBottomBarPage* shell() const { return qobject_cast<MyBottomBarPage*>(m_pages->top()); }

    // Signs in on the mobile sign-in page and chooses CAT in the chooser the
    // home page opens.
    void signIn(const Student& student)
    {
        // After a sign-out the sign-in page is already on top; it is opened only for the first
        // student of a test.
        if (!qobject_cast<LoginScreen*>(m_pages->top()))
            Navigator::openPage(Routes::LoginScreen);
        auto* page = qobject_cast<LoginScreen*>(m_pages->top());
        QVERIFY(page);
        // If the remembered password came in later, it could overwrite the one typed below.
        QTest::qWait(50); // the remembered password, read as the page opens, is in
        page->emailField()->input()->setText(student.email);
        page->passwordField()->input()->setText(QStringLiteral("demo1234"));
        QTest::mouseClick(page->loginBar()->button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shell() && shell()->isVisible(), 10000);
        QCOMPARE(Constant::firstName, student.firstName);
        // The clock is manual, so a delay on the home page ends only when the test moves time on.
        m_ticks.advance(2s);
        QTRY_VERIFY(openChooser());
        // The chooser can be visible before its list has loaded, and choose(0) needs a first row.
        QTRY_VERIFY(openChooser()->rowCount() > 0);
        openChooser()->choose(0);
        QTRY_VERIFY(!openChooser());
        QCOMPARE(Constant::examName, QStringLiteral("CAT"));
        // Leaves no request of the sign-in running that could change the page examined next.
        QVERIFY(requestsSettled());
    }

    // The tab's page once its loads are over.
    QWidget* showTab(int tab)
    {
        // A null result means the loads did not finish in time, so a caller that examines the page
        // has to check for it first.
        shell()->onItemTapped(tab);
        if (!requestsSettled())
            return nullptr;
        return shell()->shownPage();
    }

    static QStringList initialsOn(QWidget* page)
    {
        QStringList shown;
        // isVisibleTo() asks whether the avatar would show if the page did, so avatars hidden
        // within the page are left out.
        for (ProfileContainer* avatar : page->findChildren<ProfileContainer*>())
            if (avatar->isVisibleTo(page))
                shown << avatar->text();
        return shown;
    }

    // Texts on the page that name the student.
    static QStringList namesOn(QWidget* page, const Student& student)
    {
        // The address is matched without regard to case, while names have to match exactly.
        QStringList found;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text.contains(student.firstName) || text.contains(student.lastName) ||
                text.contains(student.email, Qt::CaseInsensitive))
                found << text;
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        TestSupport::loadAppFonts();
        // Routes have to be known before signIn() opens the first page by name.
        registerAppRoutes();
        TickSource::install(&m_ticks);
        m_root = TestSupport::pageStackRoot(m_pages);
        new AppNavigator(m_pages, m_root); // the app's own: pages and the chooser really open
        m_root->resize(400, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
    }

    void cleanupTestCase()
    {
        delete m_root;
        TickSource::install(nullptr);
    }

    void init()
    {
        // Each data row signs in two students, so stored preferences and session are emptied to
        // let the next row start signed out.
        PreferencesStore::instance().clear();
        SignOut::forgetStudent();
        resetService();
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
    }

    void cleanup()
    {
        // Requests are given time to end while the pages that sent them still exist.
        QVERIFY(requestsSettled());
        while (m_pages->count() > 1)
            m_pages->pop();
    }

    // An empty avatar list means that the tab shows no initials at all, and an empty greeting
    // means that none is looked for.
    void everyTabShowsTheSecondStudent_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("avatars"); // the initials the second student sees
        QTest::addColumn<QString>("greeting");
        QTest::newRow("Home") << 0 << QStringList{kRavi.initials} << "Hi Ravi,";
        QTest::newRow("Learn") << 1 << QStringList() << "";
        QTest::newRow("Test") << 2 << QStringList{kRavi.initials} << "";
        QTest::newRow("Analysis") << 3 << QStringList() << "";
        QTest::newRow("My Prep") << 4 << QStringList() << "";
    }
    // The first student opens the tab before signing out, so a page or text kept from that visit
    // would show up when the second student opens the same tab.
    void everyTabShowsTheSecondStudent()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, avatars);
        QFETCH(QString, greeting);

        signIn(kAsha);
        QWidget* first = showTab(tab);
        QVERIFY(first);
        // The row lists the second student's initials, so only the number is compared here. It
        // also keeps the loop below from passing on a page that lacks its avatar.
        QCOMPARE(initialsOn(first).size(), avatars.size());
        for (const QString& initials : initialsOn(first))
            QCOMPARE(initials, kAsha.initials);
        showTab(0);
        SignOut::signOut(SignOut::Reason::Logout);
        // The sign-in page may appear only after events have run, and signIn() relies on finding
        // it on top.
        QTRY_VERIFY(qobject_cast<LoginScreen*>(m_pages->top()));

        signIn(kRavi);
        QWidget* page = showTab(tab);
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QCOMPARE(initialsOn(page), avatars);
        // Comparing with an empty list, and not just its size, makes a failure print the text that
        // was left over.
        QCOMPARE(namesOn(page, kAsha), QStringList());
        if (!greeting.isEmpty()) {
            auto* shown = page->findChild<QLabel*>(QStringLiteral("greeting"));
            QVERIFY(shown);
            QCOMPARE(shown->text(), greeting);
        }
        // The picture is only a record; its result is not checked, so a failed save does not fail
        // the test.
        TestSupport::saveScreenshot(m_root, QStringLiteral("sign_out_second_student_tab%1").arg(tab));
    }
};

QTEST_MAIN(SignOutPagesTest)
#include "tst_sign_out_pages.moc"
