// Right after a sign-in no exam is chosen yet, and the home pages open the
// exam chooser a moment later. A tap made before that on anything that works
// on the chosen exam (Learn, Test, a drill) opens the chooser in its place, on
// both forms; nothing goes out with "null" for the exam; and once an exam is
// chosen the same tap goes through.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppRoutes.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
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
        registerAppRoutes();
        TickSource::install(&m_ticks);
        m_root = new QWidget;
        auto* layout = new QVBoxLayout(m_root);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages = new PageNavigator(m_root);
        layout->addWidget(m_pages);
        m_pages->push(new QWidget);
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
        for (SelectExamDialog* dialog : openChoosers())
            delete dialog;
        while (m_pages->count() > 1)
            m_pages->pop();
        QVERIFY(requestsSettled());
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
};

QTEST_MAIN(ExamChooserFirstTest)
#include "tst_exam_chooser_first.moc"
