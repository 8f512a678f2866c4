// The desktop video dialog and the mobile video page over the real player and
// a short clip from the stand-in service: watch reports (times, fields, no
// report while paused or untracked, the refusal with or without a message),
// the speed menu (labels, marks, the rate kept on the desktop and not on the
// mobile page) and the ways out.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "Constant.h"
#include "DesktopScreen/LectureVideo/CustomAlertDialog.h"
#include "Dialogs/AccessVideoDialog.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Routes/AreaRoutes.h"
#include "Screens/LectureSyllabusTopicVideo.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "VideoPlayer.h"
#include "Widgets/LectureVideoView.h"
#include "Widgets/PlaybackSpeedMenu.h"
#include "Widgets/VideoWatchClock.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "engine_app.h"
#include "routes/DemoVideo.h"
#include "vantrel_plugins.h"

using namespace std::chrono_literals;
using LectureVideo::CustomAlertDialog;

namespace {

// Expected row labels from top to bottom. They pair index by index with the rates that
// desktopRateHoldsForTheNextVideo compares with videoSpeeds(): index 3 is 1.0 and reads "Normal",
// index 7 is 2.0 and reads "2.0x". A rate added to one list needs its label at the same place in
// the other.
const QStringList kSpeedLabels{"0.25x", "0.5x", "0.75x", "Normal", "1.25x", "1.5x", "1.75x", "2.0x", "5.0x"};

// The speed menu open over host (a closed one may wait for deletion).
PlaybackSpeedMenu* openMenu(QWidget* host)
{
    for (auto* menu : host->findChildren<PlaybackSpeedMenu*>()) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

// The rows of an open speed menu: label text, and whether its mark shows.
QList<QPair<QString, bool>> speedRows(QWidget* host)
{
    // The result stays empty both when no menu is open and when the open menu shows no speed rows
    // yet. chooseSpeed waits on exactly that.
    QList<QPair<QString, bool>> rows;
    auto* menu = openMenu(host);
    if (!menu)
        return rows;
    for (auto* button : menu->findChildren<QPushButton*>()) {
        // The object name prefix tells the speed rows from the menu's other buttons, such as the
        // "playbackSpeed" entry. Hidden rows are left out, so the list holds what a user could
        // pick.
        if (!button->objectName().startsWith(QLatin1String("speed-")) || button->isHidden())
            continue;
        // Every speed row has to carry two child labels named "label" and "check", since both are
        // read without a null test. The check counts as shown as long as it is not itself hidden.
        rows << qMakePair(button->findChild<QLabel*>(QStringLiteral("label"))->text(),
                          !button->findChild<QLabel*>(QStringLiteral("check"))->isHidden());
    }
    return rows;
}

// Gives the label of the first marked row. With no open menu or no mark the result is an empty
// string, so a comparison with a real label fails in either case.
QString markedRow(QWidget* host)
{
    for (const auto& row : speedRows(host)) {
        if (row.second)
            return row.first;
    }
    return {};
}

// Goes the way a user goes: the "playbackSpeed" entry first, then the row with the label. A
// QVERIFY that fails in here records the failure but returns only from this helper, so the calling
// test runs on after it.
void chooseSpeed(QWidget* host, const QString& label)
{
    auto* menu = openMenu(host);
    QVERIFY(menu);
    auto* entry = menu->findChild<QPushButton*>(QStringLiteral("playbackSpeed"));
    QVERIFY(entry);
    entry->click();
    // The rows need not be there as soon as the click returns, so this runs the event loop until
    // at least one shows.
    QTRY_VERIFY(!speedRows(host).isEmpty());
    // The name is built from the visible label, so "2.0x" looks for "speed-2.0x". A changed label
    // text therefore has to change the row's object name as well.
    auto* row = menu->findChild<QPushButton*>(QStringLiteral("speed-") + label);
    QVERIFY(row);
    row->click();
}

// Looks through all top-level windows, so the caller need not know which widget owns the refusal
// dialog. Null means none is visible, which lets a test wait for it to appear and later for it to
// go.
AccessVideoDialog* openAccessDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<AccessVideoDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Two kinds of time run side by side here. The video plays in real time, so tests wait for its
// position with a timeout, while reports and other timers run on the manual clock in m_ticks and
// move only when a test advances it. The service, window, opener page and lecture state last for
// the whole run; the clock is new for each test.
class LectureVideoTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerLearningRoutes();
        m_lectures = &state<LectureProveder>();
        // The plugins are handed the address of this plain int as their registrar, so it serves as
        // nothing more than a non-null handle. It is static so that the address stays valid after
        // this method has returned.
        static int registrar = 0;
        auto* ref = reinterpret_cast<VantrelPluginRegistrarRef>(&registrar);
        VideoBackendPluginRegisterWithRegistrar(ref);
        VideoOutputPluginRegisterWithRegistrar(ref);
        SystemVolumePluginRegisterWithRegistrar(ref);
        // Records each call as the method name, a space and the arguments joined by commas, for
        // example "setPreferredOrientations portraitUp", and answers that it went well. A call
        // without arguments keeps the trailing space. mobileWaysOut compares the whole list, so a
        // change of format breaks it.
        engine::setMethodCallHandler(
            QStringLiteral("vantrel/system_chrome"), [this](const QString& method, const QVariant& arguments) {
                m_chrome << method + QLatin1Char(' ') + arguments.toStringList().join(QLatin1Char(','));
                engine::MethodReply reply;
                reply.ok = true;
                return reply;
            });
        m_clip = QString::fromStdString(devserver::demoVideoUrl(*m_service));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1280, 720);
        // Kept as a plain pointer because the window is its parent; cleanupTestCase resets the
        // window and does not delete the navigator itself.
        m_pages = new PageNavigator(m_window.get());
        m_pages->resize(m_window->size());
        // The opener lies at the bottom of the stack for the whole run, so a depth of 1 means that
        // the page under test has gone. cleanup pops down to it and leaves it there.
        m_pages->push(TestSupport::standInPage(QStringLiteral("opener")));
        m_appNavigator = std::make_unique<AppNavigator>(m_pages);
        m_window->show();
    }

    void init()
    {
        // The clock is installed before the rest of the setup and before any dialog or page is
        // made, so that timers started during the test run on it and not on real time.
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
        setUpEach();
        // Cleared after the shared setup, so that a test sees only the platform calls it caused
        // itself.
        m_chrome.clear();
        Constant::deviceId = QStringLiteral("dev-7f3a");
    }

    void cleanup()
    {
        // A dialog may own another (the refusal over the video): delete through guards.
        QList<QPointer<QWidget>> dialogs;
        // Only dialogs are collected. The main window is a top-level widget too, but the next test
        // still needs it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                dialogs << widget;
        }
        // Deleting a dialog also deletes the dialogs it owns. Their guards turn null by then, and
        // deleting null does nothing, so no dialog is deleted twice.
        for (const QPointer<QWidget>& dialog : dialogs)
            delete dialog.data();
        // Normally there is nothing to pop; a test that stopped at a failed check may have left
        // its page on the stack.
        while (m_pages->depth() > 1)
            m_pages->pop();
        // Every timer goes before the manual clock it runs on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lecture player belongs to the shared state and outlives the dialogs, so it is
        // stopped by hand, and before the clock is taken away.
        state<LectureProveder>().video().player().stop();
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    void cleanupTestCase()
    {
        // The navigator works on m_pages, which goes with the window, so it has to be destroyed
        // first.
        m_appNavigator.reset();
        m_window.reset();
        StateRegistry::instance().setMessenger(nullptr);
    }

    void desktopReportsEveryFiveSecondsWhilePlaying()
    {
        auto* dialog = openDialog(77, 1, QStringLiteral("foundation"));
        VideoPlayer& player = state<LectureProveder>().video().player();
        // The spy is set up after the opening, yet it misses nothing that is due later: the manual
        // clock has not moved so far.
        QSignalSpy reports(dialog->watchClock(), &VideoWatchClock::reportDue);
        // Waits for real playback to pass one full second, so that the view time in whole seconds
        // is at least 1. The report clock stands still meanwhile, however long the loading takes.
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 1.2, 15000);
        TestSupport::saveScreenshot(dialog, QStringLiteral("video_dialog_desktop"));

        // One millisecond short of the interval and then the missing one: 4999 + 1 = 5000 ms. This
        // pins the report to the exact moment and not merely to some time around it.
        m_ticks->advance(4999ms);
        QCOMPARE(reports.count(), 0); // the first report comes 5 s after the opening
        // The watch clock has taken over the player's position by now although no report was due,
        // so it follows the player between reports.
        QVERIFY(dialog->watchClock()->positionSeconds() >= 1);
        m_ticks->advance(1ms);
        QCOMPARE(reports.count(), 1);
        // The signal carries the duration first and the viewed time second, both in whole seconds.
        const int duration = reports.at(0).at(0).toInt();
        const int viewed = reports.at(0).at(1).toInt();
        // The cast cuts the fraction off and does not round: 29.97 would give 29, which is why the
        // next check accepts 29.
        QCOMPARE(duration, int(player.duration())); // the 30-second clip, fraction dropped
        QVERIFY(duration >= 29);
        QVERIFY(viewed >= 1 && viewed < 30);

        // The signal arrives during advance(), but the request has to travel to the service, so
        // this one is waited for. The size_t cast is there because QCOMPARE wants the same type on
        // both sides.
        QTRY_COMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(1));
        const auto request = m_service->requestsTo("/videoAccess").front();
        // Compared as a list, so the order of the fields counts as well as their names.
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "lecture_id", "video_duration", "view_duration", "type"}));
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "lecture_id"), QStringLiteral("77"));
        QCOMPARE(fieldValue(request, "video_duration"), QString::number(duration));
        QCOMPARE(fieldValue(request, "view_duration"), QString::number(viewed));
        QCOMPARE(fieldValue(request, "type"), QStringLiteral("foundation"));
        QTRY_VERIFY(state<LectureProveder>().video().videoAccessMessage().isEmpty());
        QVERIFY(player.isPlaying()); // consent: playback goes on

        // Paused: polls go on, reports stop; they come back with play.
        player.pause();
        // Fifteen seconds hold three report times, at 10, 15 and 20 s, and all of them must pass
        // in silence. After play() the next one, at 25 s, brings the second report.
        m_ticks->advance(15s);
        QCOMPARE(reports.count(), 1);
        player.play();
        m_ticks->advance(5s);
        QCOMPARE(reports.count(), 2);
        QTRY_COMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(2));

        // The back button: player stopped, clocks gone, dialog closed.
        QSignalSpy notified(&state<LectureProveder>(), &LectureProveder::changed);
        // The player has to be stopped and emptied by the time click() returns, so those checks do
        // not wait. Only the closing of the dialog gets time.
        dialog->findChild<QAbstractButton*>(QStringLiteral("back"))->click();
        QVERIFY(!player.isPlaying());
        QVERIFY(player.source().isEmpty());
        QVERIFY(notified.count() >= 1);
        QTRY_VERIFY(!dialog->isVisible());
        m_ticks->advance(20s);
        QTRY_COMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(2));
    }

    void untrackedVideoHasNoClocks()
    {
        auto* dialog = openDialog(0, 0, QStringLiteral("lecture"));
        VideoPlayer& player = state<LectureProveder>().video().player();
        // The watch clock object exists with tracking 0 as well; it is just never started.
        QVERIFY(!dialog->watchClock()->isRunning());
        // Shows that the video really plays, so the silence during the next 20 s comes from the
        // missing tracking and not from a stopped player.
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 1.0, 15000);
        QSignalSpy reports(dialog->watchClock(), &VideoWatchClock::reportDue);
        m_ticks->advance(20s);
        QCOMPARE(reports.count(), 0);
        dialog->goBack();
        QVERIFY(player.source().isEmpty());
        QCOMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(0));
    }

    // Esc leaves full screen first; out of it, Esc is the dialog's back.
    void desktopEscapeLeavesFullScreenThenTheDialog()
    {
        // The dialog deletes itself on closing, so it is held by a guard. The wait below accepts
        // either state, hidden or already deleted.
        QPointer<CustomAlertDialog> dialog = openDialog(0, 0, QStringLiteral("lecture"));
        VideoPlayer& player = state<LectureProveder>().video().player();
        dialog->videoView()->setFullScreen(true);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->videoView()->isFullScreen());
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(player.source().isEmpty());
    }

    void refusalStopsAndShowsAccessVideo_data()
    {
        // Each row gives the raw body of the service's answer and the text the user must see for
        // it.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        const QString generic = QStringLiteral("You cannot watch this video right now.");
        QTest::newRow("with a message") << QByteArray(R"({"success":false,"message":"Watched on another device"})")
                                        << "Watched on another device";
        QTest::newRow("without a message") << QByteArray(R"({"success":false})") << generic;
        QTest::newRow("message not a text") << QByteArray(R"({"success":false,"message":5})") << generic;
        // Success given as the text "true" does not count as consent: the video is refused and the
        // message is shown.
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","message":"Not now"})") << "Not now";
        QTest::newRow("not an object") << QByteArray(R"([])") << generic;
    }
    void refusalStopsAndShowsAccessVideo()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        // The refusal lies in the body and the HTTP status is still 200, so the client has to
        // decide by the content. It is set before the dialog opens, to be ready for the first
        // report.
        m_service->reply("/videoAccess", 200, reply.toStdString());
        auto* dialog = openDialog(5, 1, QStringLiteral("lecture"));
        VideoPlayer& player = state<LectureProveder>().video().player();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 1.2, 15000);
        m_ticks->advance(5s);

        QTRY_VERIFY(openAccessDialog());
        AccessVideoDialog* access = openAccessDialog();
        QCOMPARE(access->findChild<QLabel*>(QStringLiteral("message"))->text(), shown);
        // A list with exactly one entry: the refusal goes to the messenger once, with the same
        // text as in the dialog.
        QCOMPARE(m_messenger.messages, QStringList{shown});
        QCOMPARE(state<LectureProveder>().video().videoAccessMessage(), shown);
        QVERIFY(!player.isPlaying());
        QVERIFY(player.source().isEmpty());
        // No last frame of the refused video stays behind the dialog.
        QVERIFY(dialog->findChild<LectureVideoView*>()->pictureCovered());
        TestSupport::saveScreenshot(access, QStringLiteral("video_access_refused"));

        // Nothing plays: no further report, though the clocks still run.
        QSignalSpy reports(dialog->watchClock(), &VideoWatchClock::reportDue);
        // The spy is new, so the report that led to the refusal is not counted. Three report times
        // pass in these 15 s.
        m_ticks->advance(15s);
        QCOMPARE(reports.count(), 0);
        QVERIFY(dialog->watchClock()->isRunning());

        // "Ok" closes only itself and shows the Learn page beneath.
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
        // The screen was set to "Home" just before, so finding "NewLecture" afterwards proves that
        // this click changed it.
        access->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QTRY_VERIFY(!openAccessDialog());
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("NewLecture"));
        QVERIFY(dialog->isVisible());
        dialog->goBack();
    }

    // A vertical drag on the desktop picture steps the volume by 5 per
    // kDragStep pixels (up raises, down lowers), as the wheel does; on the
    // touch controls the left half's drag dims or brightens the picture and
    // leaves the volume alone, the right half does neither.
    void verticalDrag_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<double>("x");   // share of the picture's width
        QTest::addColumn<int>("pixels"); // upwards positive
        QTest::addColumn<int>("volumeChange");
        QTest::addColumn<int>("brightness");
        const int step = LectureVideoView::kDragStep;
        // Three steps and 4 pixels give 3 * 5 = 15; the pixels left over, less than a step, change
        // nothing.
        QTest::newRow("desktop, up three steps") << false << 0.5 << 3 * step + 4 << 15 << 100;
        QTest::newRow("desktop, down two steps") << false << 0.8 << -2 * step << -10 << 100;
        QTest::newRow("desktop, less than a step") << false << 0.5 << step - 1 << 0 << 100;
        // Four steps down take 4 * 5 = 20 from the full 100, which leaves 80.
        QTest::newRow("touch, left half down") << true << 0.25 << -4 * step << 0 << 80;
        // Thirty steps would take 150 away, so the brightness has to stop at 0.
        QTest::newRow("touch, left half down past 0") << true << 0.25 << -30 * step << 0 << 0;
        QTest::newRow("touch, left half up stays at 100") << true << 0.25 << 4 * step << 0 << 100;
        QTest::newRow("touch, right half") << true << 0.75 << -4 * step << 0 << 100;
    }
    void verticalDrag()
    {
        QFETCH(bool, touch);
        QFETCH(double, x);
        QFETCH(int, pixels);
        QFETCH(int, volumeChange);
        QFETCH(int, brightness);
        // Declared before the host, so it is destroyed after the view that was given a reference
        // to it.
        VideoPlayer player;
        // The middle of the range leaves room both ways: the rows lead to 65 and 40 and never
        // touch an end.
        player.setVolume(50);
        QWidget host;
        host.resize(640, 360);
        auto* view = new LectureVideoView(
            player, touch ? LectureVideoView::Controls::Touch : LectureVideoView::Controls::Desktop, &host);
        view->resize(host.size());
        host.show();
        const int before = player.volume();
        // Starts 100 pixels below the middle, at y = 280 of 360. Screen y grows downwards, so the
        // moves below subtract the distance for an upward drag.
        const QPointF start(view->width() * x, view->height() / 2.0 + 100);
        auto send = [view](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Moved in small pieces: each step counts once.
        for (int moved = 1; moved <= qAbs(pixels); ++moved)
            send(QEvent::MouseMove, start - QPointF(0, pixels > 0 ? moved : -moved), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start - QPointF(0, pixels), Qt::NoButton);
        QCOMPARE(player.volume(), before + volumeChange);
        QCOMPARE(view->brightness(), brightness);
        // The layer that darkens the picture is looked for only where the drag has left the
        // brightness below 100.
        if (touch && brightness < 100) {
            auto* layer = view->findChild<QWidget*>(QStringLiteral("brightnessLayer"));
            QVERIFY(layer && layer->isVisible());
        }
        player.setVolume(100);
    }

    // A touch screen has no hover: a tap on a playing video brings its
    // controls and the video plays on; a tap on play/pause then pauses it.
    void touchTapShowsControlsAndKeepsPlaying()
    {
        VideoPlayer player;
        QWidget host;
        host.resize(400, 240);
        auto* view = new LectureVideoView(player, LectureVideoView::Controls::Touch, &host);
        view->resize(host.size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(player.open(QUrl(m_clip)));
        QTRY_VERIFY(player.isPlaying());
        auto* centre = view->findChild<QWidget*>(QStringLiteral("centreControls"));
        auto* play = view->findChild<QToolButton*>(QStringLiteral("centrePlay"));
        // Four seconds on the tick source are enough for the controls to hide themselves while the
        // video plays.
        m_ticks->advance(4s);
        QTRY_VERIFY(!centre->isVisible());

        // The spot where the play button lies, worked out while the button is hidden. The tap
        // there must only bring the controls and not pause the video.
        const QPointF middle = play->mapTo(view, play->rect().center());
        QMouseEvent move(QEvent::MouseMove, middle, view->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // A move without a pressed button is what hovering looks like, and on the touch controls
        // it must not bring them up.
        QApplication::sendEvent(view, &move);
        QVERIFY(!centre->isVisible());
        QTest::mouseClick(view, Qt::LeftButton, {}, middle.toPoint());
        QVERIFY(centre->isVisible());
        QVERIFY(player.isPlaying());
        // This click goes to the button itself, now that it is visible, and pauses at once.
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!player.isPlaying());
        player.stop();
    }

    // The dialog on a platform other than Windows or MacOS carries the touch
    // controls, with the brightness drag on the left half of the picture.
    void dialogOnATouchPlatformDimsByDrag()
    {
        // Set before the dialog is built, since the controls it gets depend on the platform name.
        Constant::platformName = QStringLiteral("Android");
        auto* dialog = openDialog(0, 0, QStringLiteral("lecture"));
        m_ticks->advance(500ms); // the dialog settles in its place
        LectureVideoView* view = dialog->findChild<LectureVideoView*>();
        QVERIFY(view);
        // The desktop controls are told by their seek bar, so none may be found here.
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("seekBar")));
        const QPointF start(view->width() / 4.0, view->height() / 2.0);
        auto send = [view](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // One single move across three steps, unlike the small pieces in verticalDrag. All three
        // have to count: 100 - 3 * 5 = 85.
        send(QEvent::MouseMove, start + QPointF(0, 3 * LectureVideoView::kDragStep), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPointF(0, 3 * LectureVideoView::kDragStep), Qt::NoButton);
        QCOMPARE(view->brightness(), 85);
        TestSupport::saveScreenshot(dialog, QStringLiteral("video_dialog_touch_dimmed"));
        dialog->goBack();
        // The view can still be asked here: a dialog with WA_DeleteOnClose is deleted later by the
        // event loop, and none runs between these two lines.
        QVERIFY(view->pictureCovered());
    }

    // Back on the mobile speed sheet closes the sheet; the next Back leaves.
    void mobileBackClosesTheSpeedSheetFirst()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        auto* page = pushPage(0);
        const int depth = m_pages->depth();
        page->openSpeedMenu();
        // The guard turns null when the sheet is deleted, which is what the wait below looks for.
        QPointer<PlaybackSpeedMenu> sheet = page->speedMenu();
        QVERIFY(sheet && sheet->isVisible());
        // The platform's Back arrives at the page as an Escape key press.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(page, &back);
        QTRY_VERIFY(!sheet);
        // Same depth and a source still loaded: the first Back was used up by the sheet, and the
        // page has not begun to leave.
        QCOMPARE(m_pages->depth(), depth);
        QVERIFY(page->player().source().isValid() && !page->player().source().isEmpty());
        QApplication::sendEvent(page, &back);
        QTRY_COMPARE(m_pages->depth(), depth - 1);
    }

    void desktopRateHoldsForTheNextVideo()
    {
        auto& lectures = state<LectureProveder>();
        QCOMPARE(lectures.video().videoSpeed(), 1.0);
        QCOMPARE(LecturePlayback::videoSpeeds(), (QList<double>{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 5.0}));
        auto* first = openDialog(1, 0, QStringLiteral("lecture"));
        first->openSpeedMenu();
        openMenu(first)->showSpeeds();
        QStringList labels;
        for (const auto& row : speedRows(first))
            labels << row.first;
        QCOMPARE(labels, kSpeedLabels);
        QCOMPARE(markedRow(first), QStringLiteral("Normal"));
        // Near-black for the chosen row, grey for the others.
        auto* menu = openMenu(first);
        auto labelStyle = [menu](const QString& name) {
            return menu->findChild<QPushButton*>(QStringLiteral("speed-") + name)
                ->findChild<QLabel*>(QStringLiteral("label"))
                ->styleSheet();
        };
        QVERIFY(labelStyle(QStringLiteral("Normal")).contains(QLatin1String("#030303")));
        QVERIFY(labelStyle(QStringLiteral("2.0x")).contains(QLatin1String("#616161")));
        TestSupport::saveScreenshot(first, QStringLiteral("video_speed_menu"));
        menu->close();

        first->openSpeedMenu();
        chooseSpeed(first, QStringLiteral("2.0x"));
        // chooseSpeed went through two levels, and picking a row must close both.
        QVERIFY(!openMenu(first)); // both sheets closed
        QCOMPARE(lectures.video().videoSpeed(), 2.0);
        QCOMPARE(lectures.video().player().rate(), 2.0);
        first->goBack();

        auto* second = openDialog(2, 0, QStringLiteral("lecture"));
        // Read before anything is chosen in the second dialog, so the rate can only have come from
        // the first one.
        QCOMPARE(lectures.video().player().rate(), 2.0);
        second->openSpeedMenu();
        openMenu(second)->showSpeeds();
        QCOMPARE(markedRow(second), QStringLiteral("2.0x"));
        openMenu(second)->close();
        second->goBack();
        // The lecture state is shared by the whole run, and this test itself starts by expecting
        // 1.0, so the rate is put back.
        lectures.video().chooseVideoSpeed(1.0);
    }

    void mobileRateStartsAtNormalEachOpening()
    {
        auto& lectures = state<LectureProveder>();
        // The shared player gets 1.75 and the first page 1.5, while a new page must start at 1.0.
        // With three different values a wrong source would show at once.
        lectures.video().chooseVideoSpeed(1.75); // the lecture player's rate is not the page's
        auto* first = pushPage(0);
        QCOMPARE(first->player().rate(), 1.0);
        first->openSpeedMenu();
        chooseSpeed(first, QStringLiteral("1.5x"));
        QCOMPARE(first->videoSpeed(), 1.5);
        QCOMPARE(first->player().rate(), 1.5);
        first->goBack();
        QTRY_COMPARE(m_pages->depth(), 1);

        auto* second = pushPage(0);
        QCOMPARE(second->videoSpeed(), 1.0);
        QCOMPARE(second->player().rate(), 1.0);
        second->openSpeedMenu();
        openMenu(second)->showSpeeds();
        QCOMPARE(markedRow(second), QStringLiteral("Normal"));
        QCOMPARE(lectures.video().videoSpeed(), 1.75);
        lectures.video().chooseVideoSpeed(1.0);
    }

    void mobileWaysOut_data()
    {
        QTest::addColumn<bool>("headerBack");
        QTest::newRow("header back button") << true;
        QTest::newRow("platform back") << false;
    }
    void mobileWaysOut()
    {
        QFETCH(bool, headerBack);
        auto* page = pushPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(page->player().position() >= 1.0, 15000);
        QPointer<VideoWatchClock> clock = page->watchClock();
        if (headerBack) {
            page->findChild<QAbstractButton*>(QStringLiteral("back"))->click();
        } else {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(page, &back);
            // Sent while the page is already on its way out. If it closed one page more, the
            // opener would go too and the depth would never settle at 1.
            QApplication::sendEvent(page, &back); // a second press closes nothing more
        }
        QVERIFY(!page->player().isPlaying());
        QVERIFY(!clock->isRunning());
        // Only the header button asks for portrait. The platform's Back must make no such call,
        // hence the empty list.
        QCOMPARE(m_chrome, headerBack ? QStringList{"setPreferredOrientations portraitUp"} : QStringList{});
        QTRY_COMPARE(m_pages->depth(), 1);
        // The clock did not move while the video played, so not even the first report was due
        // before the page was left. That is why no request at all is expected, and not one.
        m_ticks->advance(20s);
        QCOMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(0));
    }

    void mobileRefusalLeadsBackToTheOpener()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        m_service->reply("/videoAccess", 200, R"({"success":false})");
        auto* page = pushPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(page->player().position() >= 1.2, 15000);
        QSignalSpy reports(page->watchClock(), &VideoWatchClock::reportDue);
        m_ticks->advance(5s);
        QCOMPARE(reports.count(), 1);
        QTRY_VERIFY(page->accessDialog() && page->accessDialog()->isVisible());
        QVERIFY(!page->player().isPlaying());
        QCOMPARE(page->accessDialog()->findChild<QLabel*>(QStringLiteral("message"))->text(),
                 QStringLiteral("You cannot watch this video right now."));
        // The shared player is not the page's concern.
        QVERIFY(state<LectureProveder>().video().player().source().isEmpty());
        // Unlike the desktop dialog, which stays open after "Ok", the mobile page goes away
        // together with the refusal.
        page->accessDialog()->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QTRY_COMPARE(m_pages->depth(), 1);
        m_ticks->advance(20s);
        QCOMPARE(m_service->requestsTo("/videoAccess").size(), std::size_t(1));
    }

    void mobilePageScreenshot()
    {
        Constant::platformName = QStringLiteral("Android");
        QWidget phone;
        phone.resize(400, 820);
        // Declared after its parent, so it is destroyed first. The other way round the parent
        // would try to delete an object that lives on the stack.
        PageNavigator pages(&phone);
        pages.resize(phone.size());
        auto* page = new LectureSyllabusTopicVideo(
            *m_lectures, m_appNavigator.get(), m_clip, QStringLiteral("Percentages in 30 minutes"),
            QStringLiteral("Arithmetic"), 601, 0, QStringLiteral("lecture"));
        pages.push(page);
        phone.show();
        QTRY_VERIFY_WITH_TIMEOUT(page->player().position() >= 1.0, 15000);
        TestSupport::saveScreenshot(&phone, QStringLiteral("video_page_mobile"));
        // Only the minutes are compared, because the seconds depend on when the picture was taken.
        QCOMPARE(page->videoView()->findChild<QLabel*>(QStringLiteral("time"))->text().left(3),
                 QStringLiteral("00:"));
    }

    // The full-screen button of the mobile page gives the player the whole
    // window, and takes it back.
    void mobileFullScreenFillsTheWindow()
    {
        Constant::platformName = QStringLiteral("Android");
        QWidget phone;
        phone.resize(400, 820);
        PageNavigator pages(&phone);
        pages.resize(phone.size());
        auto* page = new LectureSyllabusTopicVideo(
            *m_lectures, m_appNavigator.get(), m_clip, QStringLiteral("Percentages in 30 minutes"),
            QStringLiteral("Arithmetic"), 601, 0, QStringLiteral("lecture"));
        pages.push(page);
        phone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&phone));
        auto* panel = page->findChild<QWidget*>(QStringLiteral("videoPanel"));
        auto* header = page->findChild<QWidget*>(QStringLiteral("videoHeader"));
        // The page fills the 820 pixel high window, so the panel settles at 410 once the layout
        // has run. Its geometry is remembered only after that, to be compared when full screen
        // ends.
        QTRY_COMPARE(panel->height(), page->height() / 2);
        const QRect normal = panel->geometry();
        auto* button = page->videoView()->findChild<QToolButton*>(QStringLiteral("fullScreen"));
        QVERIFY(button);
        button->click();
        QVERIFY(page->videoView()->isFullScreen());
        QCOMPARE(panel->geometry(), page->rect());
        QCOMPARE(page->rect(), QRect(QPoint(0, 0), phone.size()));
        QVERIFY(header->isHidden());
        // The panel has its new geometry at once, but the view inside may follow with the next
        // layout pass, so this check waits.
        QTRY_COMPARE(page->videoView()->size(), page->size());
        TestSupport::saveScreenshot(&phone, QStringLiteral("video_page_mobile_full_screen"));
        button->click();
        QVERIFY(!page->videoView()->isFullScreen());
        QCOMPARE(panel->geometry(), normal);
        QVERIFY(!header->isHidden());
    }

    void timeText_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("text");
        // Seconds are cut and not rounded: 65.9 becomes 01:05.
        QTest::newRow("minutes") << 65.9 << 1800.0 << "01:05 / 30:00";
        // Exactly 3600 s still reads as 60:00; the form with hours comes only above that.
        QTest::newRow("exactly one hour") << 3599.0 << 3600.0 << "59:59 / 60:00";
        // 3725 = 3600 + 2 * 60 + 5, which gives 01:02:05.
        QTest::newRow("over one hour") << 3725.0 << 5400.0 << "01:02:05 / 01:30:00";
        QTest::newRow("nothing loaded") << 0.0 << 0.0 << "00:00 / 00:00";
    }
    void timeText()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(QString, text);
        QCOMPARE(LectureVideoView::timeText(position, duration), text);
    }

private:
    // Opens the dialog over the main window without blocking the test. The id and type are sent as
    // lecture_id and type in a report, and tracking 0 means no reports. The dialog deletes itself
    // after closing, so a test that looks at it later needs a QPointer.
    CustomAlertDialog* openDialog(int id, int tracking, const QString& type)
    {
        auto* dialog = new CustomAlertDialog(*m_lectures, m_window.get(), id, m_clip,
                                             QStringLiteral("Ratios and Proportions"),
                                             QStringLiteral("Arithmetic"), tracking, type);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

    // Goes through the named route with its arguments in a map, as the application's navigation
    // does, so the routes must be registered first. The cast gives null if another kind of page
    // ended up on top.
    LectureSyllabusTopicVideo* pushPage(int tracking)
    {
        m_appNavigator->push(QStringLiteral("LectureSyllabusTopicVideo"), {{"url", m_clip},
                                                                           {"title", "Ratios"},
                                                                           {"topic", "Arithmetic"},
                                                                           {"id", 9},
                                                                           {"tracking", tracking},
                                                                           {"type", "lecture"}});
        return qobject_cast<LectureSyllabusTopicVideo*>(m_pages->top());
    }

    // The same object that state<LectureProveder>() returns; it is not owned here.
    LectureProveder* m_lectures = nullptr;
    // Lives for one test: init installs it by plain pointer, and cleanup has to uninstall it
    // before letting it go.
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<QWidget> m_window;
    PageNavigator* m_pages = nullptr;
    std::unique_ptr<AppNavigator> m_appNavigator;
    QStringList m_chrome;
    QString m_clip;
};

// Creates the QApplication and runs the private slots. The moc include after it is needed because
// a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(LectureVideoTest)
#include "tst_lecture_video.moc"
