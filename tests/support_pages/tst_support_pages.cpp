/*
 * Tests the contact page and the notification list, in desktop and mobile form, against a fake
 * service. One root window and one page stack last for the whole run; init pops the stack back to
 * its base page and resets the links, scripts and records between tests. Taps are judged by the
 * URLs that reach the launcher handler, kept in m_launched, and by the lines given to the log
 * sink, kept in m_log. Notification tests script the reply before they open the page, because
 * opening it starts the load, and read the rows once the home state has stopped loading.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "AppRoutes.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/SupportScreen.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Screens/HelpScreen.h"
#include "Screens/NotificationScreen.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LoadFailurePanel.h"
#include "Wiring/AppStates.h"
#include "engine_app.h"

namespace {

// What the student would see of the contact settings.
const QMap<QString, QString> kContacts{
    {"address", "12 Example Road, Kothrud, Pune 411038"},
    {"support_email", "help@vantrel.example"},
    {"phone", "+91 98765 43210"},
    {"phone_link", "tel:+919876543210"},
    {"chat", "https://chat.example.com/send?phone=919876543210"},
    {"facebook", "https://social.example.com/vantrel"},
    {"youtube", "https://video.example.com/@vantrel"},
    {"instagram", "https://photos.example.com/vantrel"},
    {"website", "https://vantrel.example"},
};

std::string notificationJson(const QString& message, const QString& createdAt, const QVariant& redirect)
{
    nlohmann::ordered_json item{{"id", 1}, {"is_deleted", false}, {"message", message.toStdString()}};
    // An invalid QVariant leaves the key out, while a valid but empty one writes an empty string.
    // The "no link" and "empty link" rows of notificationTap rely on that difference.
    if (redirect.isValid())
        item["redirect_url"] = redirect.toString().toStdString();
    item["created_at"] = createdAt.toStdString();
    return nlohmann::ordered_json::array({item}).dump();
}

} // namespace

// Uses resetService from the base, not setUpEach: the student and exam are set once in
// initTestCase, and the helpers that open a page choose the platform and screen width for each
// test.
class SupportPagesTest : public SignedInFixture
{
    Q_OBJECT

    QWidget* m_root = nullptr;
    // Lives under m_root, so deleting the root in cleanupTestCase deletes the stack and its pages
    // too.
    PageNavigator* m_pages = nullptr;
    // The URLs handed to the launcher handler, in order, including those it then reports as not
    // opened.
    QStringList m_launched;
    // What the handler answers to a launch: false plays a link that nothing on the system takes.
    // init sets it back to true.
    bool m_launcherOpens = true;
    // Lines given to the Api log sink, in order. Loading a page may add lines of its own, so a
    // test that compares the whole list must clear it just before the action it checks.
    QStringList m_log;

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    // The width goes into Constant before the window is resized and shown, so code that reads it
    // during layout sees the same width as the window. A failed QVERIFY leaves only this helper;
    // the calling test goes on.
    void showRoot(int width, int height)
    {
        Constant::screenWidth = width;
        m_root->resize(width, height);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
    }

    // Null when the top page is of another type, so a caller can check the push and the type in
    // one step.
    template <class Page> Page* pushed() { return qobject_cast<Page*>(m_pages->top()); }

    // A page of its form, alone on the stack above the base page.
    QWidget* openContactPage(bool desktop)
    {
        // Set before the page is built, so that code choosing a form while building finds the
        // right one. The desktop page is pushed directly, the mobile one by its route name, which
        // needs the routes registered in initTestCase.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        if (desktop)
            m_pages->push(new SupportScreen(state<MenueProveder>()));
        else
            StateRegistry::instance().navigator()->push(QStringLiteral("HelpScreen"));
        showRoot(desktop ? 900 : 400, desktop ? 640 : 820);
        return m_pages->top();
    }

    // The mobile home's bell: start the reload, then push the list.
    NotificationScreen* openNotifications(bool desktop)
    {
        // Both forms use the same route and the same 400 by 820 window, so the platform name alone
        // decides how the rows look.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        showRoot(400, 820);
        // Started before the push, so the page opens while the load is running. The reply must be
        // scripted before this helper is called.
        home().loadNotificationsList();
        StateRegistry::instance().navigator()->push(QStringLiteral("NotificationScreen"));
        return pushed<NotificationScreen>();
    }

    // Finds the cards that exist at this moment. A reload or a scroll may replace them, so tests
    // ask again instead of keeping the list, and they rely on the cards coming in list order.
    static QList<QAbstractButton*> rows(QWidget* page)
    {
        return page->findChildren<QAbstractButton*>(QStringLiteral("notificationRow"));
    }

    // A missing or hidden widget fails here and returns before the click. Only this helper is
    // left, so the test carries on to its own comparisons, which then usually fail as well.
    static void click(QWidget* widget)
    {
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
    }

    bool logged(const QString& line) const { return m_log.contains(line); }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first because it registers the state objects and creates the fake service, which
        // resetService and the page helpers use.
        setUpOnce();
        registerAppRoutes();
        // The account page is not under test here.
        LayoutPageTable::registerPage(QStringLiteral("DesktopMyAccountPage"), [] {
            return TestSupport::standInPage(QStringLiteral("DesktopMyAccountPage"));
        });
        resetService();
        Constant::studentId = 101;
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 1;
        Constant::appVersion = QStringLiteral("99.0.0");
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [this](const QString& method, const QVariant& arguments) {
                                         engine::MethodReply reply;
                                         // A method other than "launch" is answered as not ok. A
                                         // link that did not open is a different case: the call is
                                         // ok and its value is false.
                                         reply.ok = method == QLatin1String("launch");
                                         reply.value = m_launcherOpens;
                                         m_launched << arguments.toMap().value(QStringLiteral("url")).toString();
                                         return reply;
                                     });
        // Lines go to m_log alone and are not passed on to another sink. The lambda holds this, so
        // cleanupTestCase must take it out again.
        Api::setLogSink([this](const QByteArray& line) { m_log << QString::fromUtf8(line); });

        m_root = new QWidget;
        auto* layout = new QVBoxLayout(m_root);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages = new PageNavigator(m_root);
        layout->addWidget(m_pages);
        // The page that stays at the bottom: init pops down to it, and mobileBackClosesPage
        // expects to land on it.
        m_pages->push(TestSupport::standInPage(QStringLiteral("base")));
        // setUpOnce gave the registry the recording navigator. The tests push by route name and
        // then look for the page on m_pages, so they depend on this real navigator being made
        // after setUpOnce.
        new AppNavigator(m_pages, m_root);
    }

    // The sink and the handler both point into this object, so they go first. The widgets go
    // before the service, so no page outlives the service it loads from.
    void cleanupTestCase()
    {
        Api::setLogSink({});
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"), {});
        delete m_root;
        m_service.reset();
    }

    // Qt Test calls this before each data row too, not just once for each test function.
    void init()
    {
        // Ends when pop reports that there is nothing more to close, which leaves the base page.
        while (m_pages->pop()) {
        }
        // A test may end while its reload is still running. Waiting here, before the scripts are
        // cleared, keeps a late reply from landing in the next test.
        QTRY_VERIFY(!home().isLoading());
        resetService();
        // Emptied before filling, so values changed by contactLinksFollowTheSettings, or keys
        // added by a test, do not carry over.
        Constant::links.clear();
        for (auto it = kContacts.cbegin(); it != kContacts.cend(); ++it)
            Constant::links.insert(it.key(), it.value());
        m_launched.clear();
        m_launcherOpens = true;
        m_log.clear();
    }

    // --- Help and support ---------------------------------------------------

    void contactPageShowsTheSettings_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void contactPageShowsTheSettings()
    {
        QFETCH(bool, desktop);
        QWidget* page = openContactPage(desktop);
        QCOMPARE(page->objectName(), desktop ? QStringLiteral("SupportScreen") : QStringLiteral("HelpScreen"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Contact Us"));
        // A missing row gives an empty text, so the comparison fails with a readable message
        // instead of following a null pointer.
        const auto value = [page](const char* row) {
            auto* entry = page->findChild<QWidget*>(QString::fromLatin1(row));
            return entry ? entry->findChild<QLabel*>(QStringLiteral("value"))->text() : QString();
        };
        QCOMPARE(value("addressRow"), kContacts["address"]);
        QCOMPARE(value("emailRow"), kContacts["support_email"]);
        QCOMPARE(value("phoneRow"), kContacts["phone"]);
        // findChild matches object names, so these headings must carry their text as their object
        // name as well.
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("Follow us")));
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("For any inquiry")));
        // The desktop form holds the list in a card; the mobile one has none.
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("card")) != nullptr, desktop);
        // The window is the test's root, so the picture shows the page in its surroundings; an
        // empty path means that saving failed.
        QVERIFY(
            TestSupport::saveScreenshot(page->window(), desktop ? "support_desktop_alone" : "help_mobile").size());
    }

    void contactEntryOpensItsLink_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("link");
        // An empty link marks an entry whose click must open nothing. The mail link is the address
        // of the settings with "mailto:" put in front, while the phone row and the call button
        // both use phone_link as it stands.
        const std::pair<const char*, QString> entries[] = {
            {"addressRow", QString()},
            {"emailRow", "mailto:help@vantrel.example"},
            {"phoneRow", kContacts["phone_link"]},
            {"callButton", kContacts["phone_link"]},
            {"whatsappLink", kContacts["chat"]},
            {"facebookLink", kContacts["facebook"]},
            {"videoLink", kContacts["youtube"]},
            {"instagramLink", kContacts["instagram"]},
        };
        for (bool desktop : {true, false}) {
            // Eight entries in two forms make 16 rows, named like "desktop emailRow".
            for (const auto& [entry, link] : entries)
                QTest::addRow("%s %s", desktop ? "desktop" : "mobile", entry) << desktop << entry << link;
        }
    }
    void contactEntryOpensItsLink()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, entry);
        QFETCH(QString, link);
        QWidget* page = openContactPage(desktop);
        click(page->findChild<QWidget*>(entry));
        if (link.isEmpty()) {
            // A click on the address must reach neither the launcher nor the log, so it is not
            // even tried as a link.
            QVERIFY(m_launched.isEmpty());
            QVERIFY(m_log.isEmpty());
        } else {
            // Comparing the whole list also catches a single click that launches twice.
            QCOMPARE(m_launched, QStringList{link});
            // The link itself goes to the debug output first.
            QCOMPARE(m_log, QStringList{link});
        }
        QCOMPARE(m_pages->top(), page);
    }

    // A link no handler takes: only the debug output hears of it.
    void unopenableContactLinkStaysQuiet()
    {
        // The handler still answers ok and still records the URL; only the value turns false,
        // which is what leads to the second log line.
        m_launcherOpens = false;
        QWidget* page = openContactPage(false);
        click(page->findChild<QWidget*>(QStringLiteral("emailRow")));
        QCOMPARE(m_log,
                 (QStringList{"mailto:help@vantrel.example", "Could not launch mailto:help@vantrel.example"}));
        QVERIFY(m_messenger.messages.isEmpty());
        QCOMPARE(m_pages->top(), page);
    }

    // Mail and phone links open only for the contacts of the settings.
    void contactLinksFollowTheSettings()
    {
        // Changed before the page is built, so the test passes whether the page reads the settings
        // when built or when clicked. It fails if a contact is fixed in the code or kept from an
        // earlier test.
        Constant::links.insert(QStringLiteral("support_email"), QStringLiteral("desk@other.example"));
        Constant::links.insert(QStringLiteral("phone_link"), QStringLiteral("tel:+911111111111"));
        QWidget* page = openContactPage(true);
        click(page->findChild<QWidget*>(QStringLiteral("emailRow")));
        click(page->findChild<QWidget*>(QStringLiteral("callButton")));
        QCOMPARE(m_launched, (QStringList{"mailto:desk@other.example", "tel:+911111111111"}));
    }

    void desktopBackShowsAccountPage()
    {
        Constant::platformName = QStringLiteral("Windows");
        MenueProveder& menu = state<MenueProveder>();
        // Gives the menu a highlighted group, so that there is something for the back button to
        // clear; the next line makes sure it took.
        menu.select(QStringLiteral("Test"));
        QCOMPARE(menu.selectedMenu(), std::optional<QString>(QStringLiteral("Test")));
        // Chosen before the shell is built, so the shell has to open on the support page by
        // itself, with no change signal to prompt it.
        menu.updateScreen(QStringLiteral("support"));
        auto* shell =
            new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(), state<AllTestListProveder>());
        m_pages->push(shell);
        showRoot(1280, 720);
        QCOMPARE(shell->currentPageName(), QStringLiteral("SupportScreen"));
        auto* support = qobject_cast<SupportScreen*>(shell->currentPage());
        QVERIFY(support);
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(m_root, QStringLiteral("support_desktop_shell")).isEmpty());

        // Notes the screen and the highlight at each change, since the end state hides what came
        // between. Profile with a highlight followed by Profile without one ends correctly, yet
        // the loop below rejects it.
        QList<std::pair<QString, bool>> seen;
        // Context object of the connection: the menu state outlives this test, and the lambda
        // refers to locals. Being declared after seen, it is destroyed first, which cuts the
        // connection while seen still exists.
        QObject listening;
        connect(&menu, &MenueProveder::changed, &listening, [&] {
            seen.append({menu.currentScreen(), menu.selectedMenu().has_value()});
        });
        click(support->findChild<QWidget*>(QStringLiteral("backButton")));
        QCOMPARE(menu.currentScreen(), QStringLiteral("Profile"));
        QVERIFY(!menu.selectedMenu());
        // The account page never shows with a menu group still highlighted.
        for (const auto& [screen, highlighted] : seen)
            QVERIFY(screen != QLatin1String("Profile") || !highlighted);
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopMyAccountPage"));
        // The menu state stays in the registry, so the screen is moved off Profile for the tests
        // that follow.
        menu.updateScreen(QStringLiteral("Home"));
    }

    void mobileBackClosesPage()
    {
        QWidget* below = m_pages->top();
        QWidget* page = openContactPage(false);
        // Without this, a push that did nothing would leave the base page on top, and the last
        // comparison could pass with no page ever opened.
        QVERIFY(page != below);
        click(page->findChild<QWidget*>(QStringLiteral("backButton")));
        QCOMPARE(m_pages->top(), below);
    }

    // --- Notification list --------------------------------------------------

    void notificationStates_data()
    {
        QTest::addColumn<bool>("desktop");
        // "filled", "error" and "drop" are words that the test turns into a scripted reply; any
        // other text is sent as the body with status 200.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("emptyState");
        QTest::addColumn<bool>("failed");
        const QStringList fixture{"Full mock 12 is live. Take it before Sunday.",
                                  "Live lecture on Percentages today at 4:30 PM.",
                                  "Your speed maths streak: 5 days!"};
        // Seven replies in two forms make 14 rows.
        for (bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s filled", form) << desktop << "filled" << fixture << false << false;
            // desktop is passed as emptyState too: only the desktop form shows the empty panel,
            // while the mobile one shows no cards, no panel and no failure.
            QTest::addRow("%s empty list", form) << desktop << "[]" << QStringList{} << desktop << false;
            // A list that did not come is not an empty one.
            QTest::addRow("%s server error", form) << desktop << "error" << QStringList{} << false << true;
            QTest::addRow("%s dropped", form) << desktop << "drop" << QStringList{} << false << true;
            // Rows without their message, or no list at all: no blank card.
            QTest::addRow("%s rows without keys", form)
                << desktop << "[{}, {}, {}]" << QStringList{} << false << true;
            QTest::addRow("%s every value null", form)
                << desktop << R"([{"id": null, "message": null, "redirect_url": null, "created_at": null}])"
                << QStringList{} << false << true;
            QTest::addRow("%s {}", form) << desktop << "{}" << QStringList{} << false << true;
        }
    }
    void notificationStates()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, reply);
        QFETCH(QStringList, messages);
        QFETCH(bool, emptyState);
        QFETCH(bool, failed);
        // Every reply is held until the opening state has been seen.
        if (reply == "drop")
            m_service->drop("/notifications");
        else if (reply == "error")
            m_service->hold("/notifications", "list", 500, "<html>Server Error</html>");
        else if (reply == "filled")
            m_service->hold(
                "/notifications", "list", 200,
                R"([{"id":1,"message":"Full mock 12 is live. Take it before Sunday.","created_at":"2026-12-13 18:00:00"},)"
                R"({"id":2,"message":"Live lecture on Percentages today at 4:30 PM.","created_at":"2026-12-14 09:00:00"},)"
                R"({"id":3,"message":"Your speed maths streak: 5 days!","created_at":"2026-12-12T14:45:00Z"}])");
        else
            m_service->hold("/notifications", "list", 200, reply.toStdString());

        NotificationScreen* page = openNotifications(desktop);
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Notifications"));
        // The bell opens the page on an emptied list while the reload runs.
        QVERIFY(home().isLoading());
        // A dropped request has no gate to hold it. The test itself gives the event loop no turn
        // between starting the load and these checks, so the failure has not been handled yet.
        QVERIFY(page->findChild<LoaderScreen*>());
        QVERIFY(rows(page).isEmpty());
        const QString form = desktop ? "desktop" : "mobile";
        if (reply == "filled")
            QVERIFY(!TestSupport::saveScreenshot(m_root, "notifications_" + form + "_loading").isEmpty());

        m_service->openGate("list");
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        // Lets work that was queued as the load ended run before the page is read.
        QCoreApplication::processEvents();
        QVERIFY(!page->findChild<LoaderScreen*>());
        QStringList shown;
        for (QAbstractButton* row : rows(page))
            shown << row->findChild<QLabel*>(QStringLiteral("message"))->text();
        // Compares texts, number and order at once; for a failed or empty list both sides are
        // empty.
        QCOMPARE(shown, messages);
        QCOMPARE(page->findChild<emptyContaner2*>() != nullptr, emptyState);
        if (emptyState) {
            const QList<QLabel*> labels = page->findChildren<QLabel*>();
            QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                                [](QLabel* label) { return label->text() == QLatin1String("No data found"); }));
        }
        if (!messages.isEmpty()) {
            const auto first = rows(page).first();
            // This time has no zone and counts as local, so 18:00 stays 06:00 PM. The last item is
            // in UTC: 14:45 plus 5:30 is 20:15, shown as 08:15 PM.
            QCOMPARE(first->findChild<QLabel*>(QStringLiteral("date"))->text(),
                     QStringLiteral("Dec 13, 2026 06:00 PM"));
            QCOMPARE(rows(page).last()->findChild<QLabel*>(QStringLiteral("date"))->text(),
                     QStringLiteral("Dec 12, 2026 08:15 PM"));
            // Desktop rows: outlined bell and a calendar before the date; mobile rows: filled bell, no calendar.
            QCOMPARE(first->findChild<QLabel*>(QStringLiteral("bellOutline")) != nullptr, desktop);
            QCOMPARE(first->findChild<QLabel*>(QStringLiteral("bellFilled")) != nullptr, !desktop);
            QCOMPARE(first->findChild<QLabel*>(QStringLiteral("calendar")) != nullptr, desktop);
            QCOMPARE(first->findChild<QLabel*>(QStringLiteral("message"))->font().bold(), !desktop);
        }
        if (reply == "filled" || reply == "[]")
            QVERIFY(!TestSupport::saveScreenshot(m_root, "notifications_" + form +
                                                             (messages.isEmpty() ? "_empty" : "_filled"))
                         .isEmpty());
        auto* failure = page->findChild<LoadFailurePanel*>();
        // Checked in each row, so an empty list must not show the failure panel, just as a failed
        // one must not show the empty panel.
        QCOMPARE(failure != nullptr, failed);
        if (failed) {
            if (reply == "error")
                QVERIFY(!TestSupport::saveScreenshot(m_root, "notifications_" + form + "_failed").isEmpty());
            // Removes the scripted fault, so the retry gets the fake service's own list, which has
            // three notifications.
            m_service->clearScripts();
            failure->retryButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
            // Waits, because the page may build its cards after the state has stopped loading. The
            // panel is then looked up afresh, since the retry may have deleted the one in failure.
            QTRY_COMPARE(rows(page).size(), 3);
            QVERIFY(!page->findChild<LoadFailurePanel*>());
        }
    }

    // A later reload shows the loading state again and then the new list.
    void notificationListFollowsReloads()
    {
        NotificationScreen* page = openNotifications(false);
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        QTRY_COMPARE(rows(page).size(), 3);
        // Scripted only after the first load is over, so the gate holds the second reply and not
        // the first. The empty braces make an invalid QVariant, so the item has no redirect key.
        m_service->hold("/notifications", "reload", 200,
                        notificationJson("Only one now", "2025-03-05T14:07:00", {}));
        home().loadNotificationsList();
        // Checked with no wait: the loading state has to appear within the call that starts the
        // reload.
        QVERIFY(page->findChild<LoaderScreen*>());
        m_service->openGate("reload");
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        QTRY_COMPARE(rows(page).size(), 1);
        QCOMPARE(rows(page).first()->findChild<QLabel*>(QStringLiteral("message"))->text(),
                 QStringLiteral("Only one now"));
    }

    void notificationTap_data()
    {
        // Only http and https links with a host open. The refused rows have no link, another
        // scheme, no scheme at all or, in the "web link without host" row, the right scheme with
        // an empty host.
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QVariant>("redirect");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web link, mobile") << false << QVariant("https://vantrel.example/offers?id=4") << true;
        QTest::newRow("web link, desktop") << true << QVariant("http://127.0.0.1:8765/site/mock-12") << true;
        QTest::newRow("no link") << false << QVariant() << false;
        QTest::newRow("empty link") << false << QVariant("") << false;
        QTest::newRow("script") << false << QVariant("javascript:alert(document.cookie)") << false;
        QTest::newRow("local file") << true << QVariant("file:///etc/passwd") << false;
        QTest::newRow("web link without host") << false << QVariant("https:///offers") << false;
        QTest::newRow("relative path") << false << QVariant("/offers/4") << false;
        // Mail links do open on the contact page, but there the address comes from the settings;
        // here it comes from the notification.
        QTest::newRow("mail to someone else") << false << QVariant("mailto:someone@elsewhere.example") << false;
        QTest::newRow("custom handler") << true << QVariant("ms-settings:privacy") << false;
    }
    void notificationTap()
    {
        QFETCH(bool, desktop);
        QFETCH(QVariant, redirect);
        QFETCH(bool, opens);
        m_service->reply("/notifications", 200,
                         notificationJson("Mock 12 results are out", "2025-03-05T14:07:00", redirect));
        NotificationScreen* page = openNotifications(desktop);
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        QTRY_COMPARE(rows(page).size(), 1);
        QCOMPARE(rows(page).first()->findChild<QLabel*>(QStringLiteral("date"))->text(),
                 QStringLiteral("Mar 05, 2025 02:07 PM"));
        // Drops the lines logged while the list was loading, so that only the tap's own lines are
        // compared.
        m_log.clear();
        click(rows(page).first());
        const QString link = redirect.toString();
        QCOMPARE(m_launched, opens ? QStringList{link} : QStringList{});
        // Only a missing link keeps the log empty. The "empty link" row is a valid QVariant, so it
        // takes the last branch and expects two lines: an empty one, then "Could not launch " with
        // nothing after it.
        if (!redirect.isValid())
            QVERIFY(m_log.isEmpty());
        else if (opens)
            QCOMPARE(m_log, QStringList{link});
        else
            QCOMPARE(m_log, (QStringList{link, "Could not launch " + link}));
        QVERIFY(m_messenger.messages.isEmpty());
        // The tap must leave the list open, whether or not the link was taken.
        QCOMPARE(m_pages->top(), page);
    }

    void dateText_data()
    {
        // A QVariant rather than a string, so that the "absent" row can be told from an empty
        // text.
        QTest::addColumn<QVariant>("createdAt");
        QTest::addColumn<QString>("text");
        // The tests run at UTC+05:30.
        QTest::newRow("local, no zone") << QVariant("2025-03-05T14:07:00") << "Mar 05, 2025 02:07 PM";
        QTest::newRow("space separator") << QVariant("2025-03-05 14:07:00") << "Mar 05, 2025 02:07 PM";
        // 08:37 UTC plus 5:30 is 14:07, the same moment as the local rows above.
        QTest::newRow("UTC") << QVariant("2025-03-05T08:37:00Z") << "Mar 05, 2025 02:07 PM";
        QTest::newRow("UTC with microseconds")
            << QVariant("2025-03-05T08:37:00.000000Z") << "Mar 05, 2025 02:07 PM";
        // 10:37 at +02:00 is 08:37 UTC, so 14:07 local: the offset in the text has to be applied,
        // not dropped.
        QTest::newRow("offset") << QVariant("2025-03-05T10:37:00+02:00") << "Mar 05, 2025 02:07 PM";
        // 18:35 plus 5:30 passes midnight to 00:05, so the day moves from 4 to 5 March and hour 0
        // shows as 12 AM.
        QTest::newRow("UTC across midnight") << QVariant("2025-03-04T18:35:00Z") << "Mar 05, 2025 12:05 AM";
        QTest::newRow("noon") << QVariant("2025-12-31T12:00:00") << "Dec 31, 2025 12:00 PM";
        // Text that cannot be read as a date is shown as it came, not blanked.
        QTest::newRow("not a date") << QVariant("yesterday") << "yesterday";
        QTest::newRow("absent") << QVariant() << "";
    }
    void dateText()
    {
        QFETCH(QVariant, createdAt);
        // An absent value becomes nullopt, which dateText must turn into an empty text.
        const std::optional<QString> value =
            createdAt.isValid() ? std::optional(createdAt.toString()) : std::nullopt;
        QTEST(NotificationScreen::dateText(value), "text");
    }

    // A notification without its message is no blank card: the list says
    // it could not load.
    void missingMessageShowsNoCard()
    {
        // The item has an id and a date but no message key, and that alone must be enough to put
        // up the failure panel.
        m_service->reply("/notifications", 200, R"([{"id":1,"created_at":"2025-03-05T14:07:00"}])");
        NotificationScreen* page = openNotifications(false);
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        QTRY_VERIFY(page->findChild<LoadFailurePanel*>());
        QVERIFY(rows(page).isEmpty());
    }

    // Thousands of notifications cost a screenful of cards: the rest are
    // made as they scroll into view, down to the last, on both forms.
    void longListMakesTheCardsInView_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("mobile") << false;
        QTest::newRow("desktop") << true;
    }
    void longListMakesTheCardsInView()
    {
        QFETCH(bool, desktop);
        // The last message is spelled out as "Notice 3000" in lastShown, so the two must change
        // together.
        const int count = 3000;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int i = 1; i <= count; ++i)
            list.push_back({{"id", i},
                            {"is_deleted", false},
                            {"message", "Notice " + std::to_string(i)},
                            {"created_at", "2025-03-05T14:07:00"}});
        m_service->reply("/notifications", 200, list.dump());
        NotificationScreen* page = openNotifications(desktop);
        QTRY_VERIFY_WITH_TIMEOUT(!home().isLoading(), 10000);
        QTRY_VERIFY(!rows(page).isEmpty());
        QCOMPARE(rows(page).first()->findChild<QLabel*>(QStringLiteral("message"))->text(),
                 QStringLiteral("Notice 1"));
        // Far below 3000 but well above a screenful: 100 cards in a window 820 high would leave
        // each about 8 pixels. The number made is printed on failure.
        QVERIFY2(rows(page).size() < 100, qPrintable(QString::number(rows(page).size())));
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("list"));
        QVERIFY(scroll);
        // The range stays 0 until the content has its height, and setting the bar before that
        // would not move it.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Jumps straight to the end, so the last card has to appear without the ones between
        // having been scrolled past.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Searches the cards again on each try, since scrolling makes new ones. isVisible stays
        // true for a card scrolled out of sight, so the visible region must have some height as
        // well.
        const auto lastShown = [&] {
            for (QAbstractButton* row : rows(page))
                if (row->findChild<QLabel*>(QStringLiteral("message"))->text() == QLatin1String("Notice 3000"))
                    return row->isVisible() && row->visibleRegion().boundingRect().height() > 0;
            return false;
        };
        QTRY_VERIFY(lastShown());
        // The bound must still hold at the end of the list: the jump may not build all the cards
        // it skipped.
        QVERIFY(rows(page).size() < 100);
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is defined in a .cpp file
// and not in a header.
QTEST_MAIN(SupportPagesTest)
#include "tst_support_pages.moc"
