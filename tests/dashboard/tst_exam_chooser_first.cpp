// Right after a sign-in no exam is chosen yet, and the home pages open the
// exam chooser a moment later. A tap made before that on anything that works
// on the chosen exam (Learn, Test, a drill) opens the chooser in its place, on
// both forms; nothing goes out with "null" for the exam; and once an exam is
// chosen the same tap goes through. A blocked student gets no chooser:
// "Access Blocked" stays alone on top until its "Logout".
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "AppRoutes.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Dialogs/AccessBlockedDialog.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PageStackRoot.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Screens/MyBottomBarPage.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/RouteArguments.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/DrillTile.h"
#include "Widgets/SelectExamDialog.h"

using namespace std::chrono_literals;

class ExamChooserFirstTest : public SignedInFixture
{
    Q_OBJECT

    TickSource m_ticks{TickSource::Mode::Manual};
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;

    static QList<SelectExamDialog*> openChoosers()
    {
        QList<SelectExamDialog*> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<SelectExamDialog*>(widget);
            if (dialog && dialog->mode() == SelectExamDialog::Mode::Chooser && dialog->isVisible())
                open << dialog;
        }
        return open;
    }

    static QList<AccessBlockedDialog*> openBlocked()
    {
        QList<AccessBlockedDialog*> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<AccessBlockedDialog*>(widget);
            if (dialog && dialog->isVisible())
                open << dialog;
        }
        return open;
    }

    // The requests of the chosen exam's lectures and progress.
    QStringList examLoads() const
    {
        QStringList found;
        for (const devserver::Request& request : m_service->requests()) {
            const QString path = QString::fromStdString(request.path);
            if (path == QLatin1String("/upcoming_lectures") || path == QLatin1String("/demo_lectures") ||
                path == QLatin1String("/progress_report") || path == QLatin1String("/exam_sections"))
                found << path;
        }
        return found;
    }

    void openShell(bool mobile)
    {
        if (mobile) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        m_root->resize(mobile ? 400 : 1280, mobile ? 820 : 720);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        if (mobile)
            Navigator::openPage(Routes::MyBottomBarPage, Routes::TabArguments{0});
        else
            Navigator::openPage(Routes::LayoutScreen);
        QTRY_VERIFY(tile(QStringLiteral("Speed math")));
    }

    // Requests that named the exam as "null".
    QStringList nullExamRequests() const
    {
        QStringList found;
        for (const devserver::Request& request : m_service->requests()) {
            for (const auto& [name, value] : request.fields) {
                if ((name == "category_id" || name == "exam_category_id") && value == "null")
                    found << QString::fromStdString(request.path);
            }
        }
        return found;
    }

    DrillTile* tile(const QString& title) const
    {
        for (DrillTile* tile : m_root->findChildren<DrillTile*>()) {
            const auto* heading = tile->findChild<QLabel*>(QStringLiteral("tileTitle"));
            if (tile->isVisible() && heading && heading->text() == title)
                return tile;
        }
        return nullptr;
    }

    // What the student taps: a side-menu item or a tab, or a drill tile.
    void tap(bool mobile, const QString& what)
    {
        if (what == QLatin1String("Speed math") || what == QLatin1String("Vocabulary")) {
            DrillTile* drill = tile(what);
            QVERIFY(drill);
            if (mobile)
                QTest::mouseClick(drill, Qt::LeftButton);
            else
                QTest::mouseClick(drill->startButton(), Qt::LeftButton);
        } else if (mobile) {
            auto* shell = m_root->findChild<MyBottomBarPage*>();
            QVERIFY(shell);
            const int index = what == QLatin1String("Learn") ? 1 : 2;
            auto* tab = shell->tabBar()->findChild<QWidget*>(QStringLiteral("tab%1").arg(index));
            QVERIFY(tab);
            QTest::mouseClick(tab, Qt::LeftButton);
        } else {
            auto* shell = m_root->findChild<LayoutScreen*>();
            QVERIFY(shell && shell->menu());
            QAbstractButton* item = shell->menu()->item(what);
            QVERIFY(item);
            QTest::mouseClick(item, Qt::LeftButton);
        }
    }

    // Where the tap led: the desktop page or mobile tab, or the drill's first request.
    QString reached(bool mobile, const QString& what) const
    {
        if (what == QLatin1String("Speed math"))
            return m_service->requestsTo("/speedmath-score").empty() ? QString() : QStringLiteral("drill");
        if (what == QLatin1String("Vocabulary"))
            return m_service->requestsTo("/vocabulary-score").empty() ? QString() : QStringLiteral("drill");
        if (mobile) {
            const auto* shell = m_root->findChild<MyBottomBarPage*>();
            return shell ? QString::number(shell->selectedIndex()) : QString();
        }
        return state<MenueProveder>().currentScreen();
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        m_service->timeDelaysOnTickSource();
        registerAppRoutes();
        TickSource::install(&m_ticks);
        m_root = TestSupport::pageStackRoot(m_pages);
        new AppNavigator(m_pages, m_root); // the app's own: the chooser really opens
    }

    void cleanupTestCase()
    {
        delete m_root;
        TickSource::install(nullptr);
    }

    void init()
    {
        PreferencesStore::instance().clear();
        SignOut::forgetStudent();
        setUpEach();
        Constant::firstName = QStringLiteral("Asha");
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
        QVERIFY(!state<AllTestListProveder>().examList().isEmpty());
        // Just signed in: no exam, the home page's checks still to run.
        Constant::examId.reset();
        Constant::examName.clear();
        Constant::startupChecksPending = true;
        m_ticks.advance(1s); // the side menu takes taps
        state<MenueProveder>().updateScreenAndClearGroup(QStringLiteral("Home"));
    }

    void cleanup()
    {
        m_service->clearScripts();
        for (SelectExamDialog* dialog : openChoosers())
            delete dialog;
        while (m_pages->count() > 1)
            m_pages->pop();
        QVERIFY(requestsSettled());
        // A home page shown again as the pages go runs its checks once more.
        for (AccessBlockedDialog* dialog : openBlocked())
            delete dialog;
        for (SelectExamDialog* dialog : openChoosers())
            delete dialog;
    }

    void tapBeforeChoosingOpensTheChooser_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("leadsTo"); // once an exam is chosen
        for (const bool mobile : {false, true}) {
            const char* form = mobile ? "mobile" : "desktop";
            QTest::addRow("%s, Learn", form) << mobile << "Learn" << (mobile ? "1" : "NewLecture");
            QTest::addRow("%s, Test", form) << mobile << "Test" << (mobile ? "2" : "Test");
            QTest::addRow("%s, speed maths", form) << mobile << "Speed math"
                                                   << "drill";
            QTest::addRow("%s, vocabulary", form) << mobile << "Vocabulary"
                                                  << "drill";
        }
    }
    void tapBeforeChoosingOpensTheChooser()
    {
        QFETCH(bool, mobile);
        QFETCH(QString, tap);
        QFETCH(QString, leadsTo);
        openShell(mobile);
        const QString home = reached(mobile, tap);

        // Tapped before the home page's own check has come.
        QVERIFY(openChoosers().isEmpty());
        this->tap(mobile, tap);
        QTRY_COMPARE(openChoosers().size(), 1);
        QVERIFY(!openChoosers().front()->isDismissible());
        QCOMPARE(reached(mobile, tap), home);
        if (tap == QLatin1String("Learn"))
            TestSupport::saveScreenshot(openChoosers().front(),
                                        mobile ? QStringLiteral("exam_chooser_first_mobile")
                                               : QStringLiteral("exam_chooser_first_desktop"));
        // The home page's check comes and finds the chooser already open.
        m_ticks.advance(2s);
        QCOMPARE(openChoosers().size(), 1);
        QVERIFY(requestsSettled());
        QCOMPARE(nullExamRequests(), QStringList());
        QCOMPARE(reached(mobile, tap), home);

        // With an exam chosen the same tap goes through.
        SelectExamDialog* chooser = openChoosers().front();
        QVERIFY(chooser->rowCount() > 1);
        chooser->choose(1);
        QTRY_VERIFY(openChoosers().isEmpty());
        QVERIFY(Constant::examId.value_or(0) > 0);
        m_ticks.advance(1s);
        this->tap(mobile, tap);
        QTRY_COMPARE(reached(mobile, tap), leadsTo);
        QVERIFY(openChoosers().isEmpty());
        QVERIFY(requestsSettled());
        QCOMPARE(nullExamRequests(), QStringList());
    }

    void blockedStudentGetsNoChooser_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("chooserFirst"); // the block reply comes after the home page's chooser
        for (const bool mobile : {false, true}) {
            const char* form = mobile ? "mobile" : "desktop";
            QTest::addRow("%s, blocked before the chooser", form) << mobile << false;
            QTest::addRow("%s, blocked over the chooser", form) << mobile << true;
        }
    }
    void blockedStudentGetsNoChooser()
    {
        QFETCH(bool, mobile);
        QFETCH(bool, chooserFirst);
        m_service->reply("/block-student", 200, "{}", chooserFirst ? 3000 : 0);
        openShell(mobile);
        if (chooserFirst) {
            m_ticks.advance(2s);
            QTRY_COMPARE(openChoosers().size(), 1);
            QVERIFY(openBlocked().isEmpty());
            // The delayed reply's timer starts once its request has reached the service.
            for (int step = 0; step < 100 && openBlocked().isEmpty(); ++step) {
                m_ticks.advance(200ms);
                QTest::qWait(10);
            }
        }
        QTRY_COMPARE(openBlocked().size(), 1);
        QTRY_VERIFY(openChoosers().isEmpty());
        // The next visit to Home asks no more: the check got its answer.
        m_ticks.advance(2s);
        if (mobile) {
            auto* shell = m_root->findChild<MyBottomBarPage*>();
            QVERIFY(shell);
            shell->showHome();
            m_ticks.advance(2s);
        }
        QVERIFY(requestsSettled());
        QCOMPARE(openBlocked().size(), 1);
        QVERIFY(openChoosers().isEmpty());
        QCOMPARE(examLoads(), QStringList());
        TestSupport::saveScreenshot(m_root->window(), mobile ? QStringLiteral("access_blocked_alone_mobile")
                                                             : QStringLiteral("access_blocked_alone_desktop"));

        // "Logout" is the way on: the sign-in page, with nothing over it.
        auto* logout = openBlocked().front()->findChild<QPushButton*>();
        QVERIFY(logout);
        QCOMPARE(logout->text(), QStringLiteral("Logout"));
        QTest::mouseClick(logout, Qt::LeftButton);
        QTRY_VERIFY(openBlocked().isEmpty());
        QCOMPARE(m_pages->top()->property("route").toString(),
                 mobile ? Routes::LoginScreen.id() : Routes::NewLoginScreen.id());
        QVERIFY(openChoosers().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(ExamChooserFirstTest)
#include "tst_exam_chooser_first.moc"
