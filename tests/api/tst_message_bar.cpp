// The message bar: black text on 0xFFB6D6F1 at the bottom of the
// window for the toolkit's default time, the green and red identity bars, the
// queue, and the app's Messenger over it.
#include <QtTest>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "MessageBar.h"
#include "MyApp.h"
#include "Navigation/AppMessenger.h"
#include "Provider/StartTestProvider.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Wiring/AppStates.h"

// Lets the style travel through QTest's data columns, which hold their values as QVariant.
Q_DECLARE_METATYPE(MessageBar::Style)

namespace {

// The page comes back without an owner, so the caller must take it; the tests put it in a
// unique_ptr. The layout hands the label to the page, which deletes it.
QWidget* makePage()
{
    auto* page = new QWidget;
    page->resize(900, 600);
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("A page of the app"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

// Reads the colour as drawn, 4 pixels in from the bar's top left corner. bar must be a descendant
// of window for mapTo(). The grabbed image is in device pixels, so at a ratio of 2 the point (4,
// 556) is read at (8, 1112).
QColor pixelInBar(QWidget* window, QWidget* bar)
{
    const QImage image = window->grab().toImage();
    const QPoint inside = bar->mapTo(window, QPoint(4, 4));
    return image.pixelColor(int(inside.x() * image.devicePixelRatio()),
                            int(inside.y() * image.devicePixelRatio()));
}

} // namespace

// Drives a MessageBar by hand: show a message, advance the manual clock, then look at the bar's
// state, geometry and pixels. No message times out while a test waits for the window system,
// because the clock stands still until a test moves it. Showing a second message while one is up
// queues it, so tests that want it at once first call runOut().
class MessageBarTest : public QObject
{
    Q_OBJECT
private:
    // A message's time runs on this clock.
    TickSource m_clock{TickSource::Mode::Manual};

    // A message shows for four seconds unless told otherwise.
    void runOut() { m_clock.advance(std::chrono::seconds(4)); }

private Q_SLOTS:
    // QTest calls this before every test function and data row, so the clock is in place before a
    // bar is made.
    void init() { TickSource::install(&m_clock); }
    // Runs after a failed test too, so the clock does not stay installed once this object is gone.
    void cleanup() { TickSource::install(nullptr); }

    void infoBarIsBlackOnLightBlueAtTheBottom()
    {
        std::unique_ptr<QWidget> page(makePage());
        // Declared after the page, so the bar is destroyed first, while its window still exists.
        MessageBar bar(page.get());
        page->show();
        // The pixels and geometry below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        bar.show(QStringLiteral("Something Went to Be Wrong "));
        QVERIFY(bar.isShowing());
        QCOMPARE(bar.currentText(), QStringLiteral("Something Went to Be Wrong "));
        QWidget* strip = bar.barWidget();
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(strip->width(), page->width());
        // QRect::bottom() is top + height - 1, so a bar flush with the foot of a 600 pixel page
        // ends at 599.
        QCOMPARE(strip->geometry().bottom(), page->height() - 1);
        QVERIFY(strip->height() >= 48);
        QCOMPARE(pixelInBar(page.get(), strip), QColor(0xB6, 0xD6, 0xF1));
        const auto* label = strip->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        TestSupport::saveScreenshot(page.get(), QStringLiteral("message_bar_info"));

        // Follows the window's size.
        page->resize(700, 500);
        // The bar may take the new width only once events have run, so this polls instead of
        // checking at once.
        QTRY_COMPARE(strip->width(), 700);
        QCOMPARE(strip->geometry().bottom(), 499);

        // Its time runs out: gone.
        m_clock.advance(std::chrono::milliseconds(3999));
        // 3999 ms leaves the message up and one more reaches 4000, which pins the default time to
        // the millisecond.
        QVERIFY(bar.isShowing());
        m_clock.advance(std::chrono::milliseconds(1));
        QVERIFY(!bar.isShowing());
        // The strip is read through the old pointer just after the message ends, so the widget
        // must not be deleted on the spot.
        QVERIFY(!strip->isVisible());
    }

    void identityBarsAreGreenAndRed()
    {
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        bar.show(QStringLiteral("Aadhaar verified successfully"), MessageBar::Style::Success);
        QCOMPARE(pixelInBar(page.get(), bar.barWidget()), QColor(0x4C, 0xAF, 0x50));
        TestSupport::saveScreenshot(page.get(), QStringLiteral("message_bar_success"));
        // Without this the failure message would wait behind the green bar, and the next pixel
        // read would still find green.
        runOut();
        bar.show(QStringLiteral("Invalid Aadhaar number"), MessageBar::Style::Failure);
        QCOMPARE(pixelInBar(page.get(), bar.barWidget()), QColor(0xF4, 0x43, 0x36));
        QCOMPARE(bar.barWidget()->findChild<QLabel*>()->palette().color(QPalette::WindowText), QColor(Qt::white));
        TestSupport::saveScreenshot(page.get(), QStringLiteral("message_bar_failure"));
    }

    // What each style shows: the bar's colour on screen and its text's.
    void eachStyleShowsItsColours_data()
    {
        QTest::addColumn<MessageBar::Style>("style");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // Slate has black text like Info, although its background is dark; the other three have
        // white.
        QTest::newRow("info") << MessageBar::Style::Info << QColor(0xB6, 0xD6, 0xF1) << QColor(Qt::black);
        QTest::newRow("slate") << MessageBar::Style::Slate << QColor(0x2A, 0x42, 0x55) << QColor(Qt::black);
        QTest::newRow("plain") << MessageBar::Style::Plain << QColor(0x32, 0x32, 0x32) << QColor(Qt::white);
        QTest::newRow("success") << MessageBar::Style::Success << QColor(0x4C, 0xAF, 0x50) << QColor(Qt::white);
        QTest::newRow("failure") << MessageBar::Style::Failure << QColor(0xF4, 0x43, 0x36) << QColor(Qt::white);
    }
    void eachStyleShowsItsColours()
    {
        QFETCH(MessageBar::Style, style);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        bar.show(QStringLiteral("Profile updated"), style);
        QCOMPARE(pixelInBar(page.get(), bar.barWidget()), background);
        QCOMPARE(bar.barWidget()->findChild<QLabel*>()->palette().color(QPalette::WindowText), text);
    }

    void messagesWaitTheirTurn()
    {
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        bar.show(QStringLiteral("first"));
        bar.show(QStringLiteral("second"), MessageBar::Style::Failure);
        QCOMPARE(bar.currentText(), QStringLiteral("first"));
        // The message on show is not counted among those waiting: two were given, one waits.
        QCOMPARE(bar.waiting(), 1);
        runOut();
        QCOMPARE(bar.currentText(), QStringLiteral("second"));
        QCOMPARE(bar.currentStyle(), MessageBar::Style::Failure);
        // The second message gets its own full time.
        m_clock.advance(std::chrono::milliseconds(3999));
        // The four seconds run from when a message comes up, not from when it was queued. Counted
        // from the queueing, second would have ended long before this point, at 7999 ms.
        QCOMPARE(bar.currentText(), QStringLiteral("second"));
        bar.dismiss();
        QVERIFY(!bar.isShowing());
        bar.show(QStringLiteral("a"));
        bar.show(QStringLiteral("b"));
        // clear() must drop the waiting message along with the one on show; otherwise b would come
        // up in place of a.
        bar.clear();
        QVERIFY(!bar.isShowing());
        QCOMPARE(bar.waiting(), 0);
    }

    void longTextWrapsAndTheBarGrows()
    {
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        page->show();
        bar.show(QString(QStringLiteral("A long message from the service. ")).repeated(12));
        // Twelve times 33 characters is 396, too long for one line at this width. The bar gets
        // taller than its 48 pixel minimum and grows upwards, as its bottom edge stays put.
        QVERIFY(bar.barWidget()->height() > 48);
        QCOMPARE(bar.barWidget()->geometry().bottom(), page->height() - 1);
    }

    // A bar with nothing to say never shows, alone, behind another message
    // or through the app's Messenger.
    void blankTextShowsNoBar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("line breaks and tabs") << QStringLiteral("\n\t \r\n");
    }
    void blankTextShowsNoBar()
    {
        QFETCH(QString, text);
        std::unique_ptr<QWidget> page(makePage());
        // Owned by the page, which deletes it together with its bar.
        auto* messenger = new AppMessenger(page.get());
        MessageBar* bar = messenger->bar();
        page->show();
        bar->show(text);
        QVERIFY(!bar->isShowing());
        // A blank first message must not even bring the bar's widget into being.
        QVERIFY(!bar->barWidget());
        Messenger::show(text);
        Messenger::showFor(QStringLiteral("key"), text, true);
        QVERIFY(!bar->isShowing());
        bar->show(QStringLiteral("Profile updated"));
        bar->show(text);
        // Blank text is refused before it reaches the queue, even while a real message is up. If
        // it waited, the bar would come back empty after runOut().
        QCOMPARE(bar->waiting(), 0);
        runOut();
        QVERIFY(!bar->isShowing());
    }

    // A message longer than the bar shows its first lines, the last ending
    // in "…"; the bar keeps to the foot of the window at every size.
    void longTextIsCutToAFewLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("1 MB of words") << QStringLiteral("Something went wrong. ").repeated(50000) << true;
        // 1,048,576 characters with nowhere to break between words, so lines have to be broken
        // inside the word.
        QTest::newRow("1 MB without a blank") << QString(1 << 20, QLatin1Char('x')) << true;
        // The lines are short here, so it is their number and not their width that forces the cut.
        QTest::newRow("many short lines") << QStringLiteral("line\n").repeated(400) << true;
        // Exactly as many lines as the bar allows, so the text must come through whole and without
        // an ellipsis.
        QTest::newRow("three lines") << QStringLiteral("one\ntwo\nthree") << false;
        QTest::newRow("one line") << QStringLiteral("Profile updated") << false;
    }
    void longTextIsCutToAFewLines()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        bar.show(text);
        // The cut is for display: currentText() still gives the whole message, and the label alone
        // holds the short form.
        QCOMPARE(bar.currentText(), text);
        const auto* label = bar.barWidget()->findChild<QLabel*>();
        const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
        // Narrower, wider and taller windows in turn, with the same message up: the cut has to be
        // worked out again from the full text at each width.
        for (const QSize size : {QSize(900, 600), QSize(800, 600), QSize(400, 820), QSize(1600, 900)}) {
            page->resize(size);
            QTRY_COMPARE(bar.barWidget()->width(), size.width());
            const QString shown = label->text();
            if (cut) {
                QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown.right(20)));
                // A megabyte of text must not reach the label, where laying it out would be slow.
                QVERIFY(shown.size() < 2000);
            } else {
                QCOMPARE(shown, text);
            }
            // At most three lines, as the label lays them out, none wider than it.
            QVERIFY(label->heightForWidth(label->width()) <= MessageBar::kMaxLines * lineSpacing + 2);
            // Each line must fit the label by itself, so the breaks have to be newlines in the
            // text and not left to the label's own wrapping.
            for (const QString& line : shown.split(QLatin1Char('\n')))
                QVERIFY(QFontMetrics(label->font()).horizontalAdvance(line) <= label->width());
            // 28 pixels around the text and 2 to spare: with a line spacing of 20 and three lines,
            // the bar may be 90 high.
            QVERIFY(bar.barWidget()->height() <= 2 * 14 + MessageBar::kMaxLines * lineSpacing + 2);
            QCOMPARE(bar.barWidget()->geometry().bottom(), size.height() - 1);
        }
        // Of the rows, just the megabyte of words is both long and has blanks, so the screenshot
        // is written once.
        if (text.size() > 1000 && text.contains(QLatin1Char(' ')))
            TestSupport::saveScreenshot(page.get(), QStringLiteral("message_bar_long"));
    }

    // Beside a menu the bar lies over the page part of the window alone; a
    // page part on show no more spans the whole window again.
    void barSpansThePagePartBesideAMenu()
    {
        std::unique_ptr<QWidget> window(new QWidget);
        window->resize(900, 600);
        auto* row = new QHBoxLayout(window.get());
        // With no margins or spacing the widths add up exactly: 900 less the menu's 240 leaves 660
        // for the pages.
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* menu = new QWidget;
        menu->setFixedWidth(240);
        auto* pages = new QWidget;
        // The bar finds the page part by this property, not by its type or name.
        pages->setProperty(MessageBar::kAreaProperty, true);
        row->addWidget(menu);
        row->addWidget(pages, 1);
        MessageBar bar(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bar.show(QStringLiteral("The drill could not start. Please try again."));
        QCOMPARE(bar.barWidget()->geometry().left(), 240);
        QCOMPARE(bar.barWidget()->width(), 660);
        QCOMPARE(bar.barWidget()->geometry().bottom(), window->height() - 1);
        // Needed so that the next message comes up at once, with its place worked out afresh,
        // instead of queueing.
        bar.clear();
        // A hidden page part must not be used as the area, so the bar falls back to the full 900
        // pixels from the left edge.
        pages->hide();
        bar.show(QStringLiteral("again"));
        QCOMPARE(bar.barWidget()->geometry().left(), 0);
        QCOMPARE(bar.barWidget()->width(), window->width());
    }

    void realTimerHidesTheBar()
    {
        // Takes away the clock that init() installed, before the bar is made, so this message runs
        // on real time.
        TickSource::install(nullptr);
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        bar.show(QStringLiteral("brief"), MessageBar::Style::Info, std::chrono::milliseconds(30));
        QVERIFY(bar.isShowing());
        // The message lasts 30 ms; the two seconds are a ceiling for a slow machine, and the wait
        // ends as soon as the bar goes.
        QTRY_VERIFY_WITH_TIMEOUT(!bar.isShowing(), 2000);
    }

    void appMessengerShowsOperationsMessages()
    {
        std::unique_ptr<QWidget> page(makePage());
        auto* messenger = new AppMessenger(page.get());
        // Making an AppMessenger is enough to register it, and the static Messenger::show() calls
        // below reach it through that.
        QCOMPARE(StateRegistry::instance().messenger(), messenger);
        Messenger::show(QStringLiteral("Profile updated"));
        QCOMPARE(messenger->bar()->currentText(), QStringLiteral("Profile updated"));
        QCOMPARE(messenger->bar()->currentStyle(), MessageBar::Style::Info);
        runOut();
        Messenger::show(QStringLiteral("OTP verified"), Messenger::Style::Success);
        QCOMPARE(messenger->bar()->currentStyle(), MessageBar::Style::Success);
        runOut();
        Messenger::show(QStringLiteral("Invalid OTP"), Messenger::Style::Failure);
        QCOMPARE(messenger->bar()->currentStyle(), MessageBar::Style::Failure);
        page.reset(); // takes the messenger with it
        // The registry must let go of the messenger when it is destroyed, or the next show() would
        // call into a deleted object.
        QCOMPARE(StateRegistry::instance().messenger(), nullptr);
        Messenger::show(QStringLiteral("nobody listens")); // quietly nothing
    }

    void barShowsOverAnOpenDialogAndComesBack()
    {
        std::unique_ptr<QWidget> page(makePage());
        MessageBar bar(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        // A modal dialog that covers the window, as the app's card dialogs do.
        auto* dialog = new QDialog(page.get(), Qt::Dialog | Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new QLabel(QStringLiteral("Enter OTP")), 0, Qt::AlignCenter);
        dialog->setGeometry(page->geometry());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        // The bar picks its parent when it shows, so the dialog has to be the active modal widget
        // before that.
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(dialog));

        bar.show(QStringLiteral("Invalid OTP"), MessageBar::Style::Failure);
        // A bar left in the page would be hidden behind the dialog, so it moves into the dialog as
        // a child.
        QCOMPARE(bar.barWidget()->parentWidget(), static_cast<QWidget*>(dialog));
        QCOMPARE(bar.barWidget()->geometry().bottom(), dialog->height() - 1);
        QVERIFY(bar.barWidget()->isVisible());
        TestSupport::saveScreenshot(dialog, QStringLiteral("message_bar_over_dialog"));

        QPointer<QDialog> guard(dialog);
        dialog->close();
        // The dialog deletes itself through the event loop after close(), so the guard is polled
        // until it is null.
        QTRY_VERIFY(guard.isNull());
        QVERIFY(bar.isShowing());
        // A widget deletes its children, so the bar has to be back on the page, or made anew
        // there, once the dialog is gone.
        QCOMPARE(bar.barWidget()->parentWidget(), page.get());
        QVERIFY(bar.barWidget()->isVisible());
        QCOMPARE(bar.barWidget()->geometry().bottom(), page->height() - 1);
        // Closing the dialog used none of the message's time, as the manual clock has not moved
        // since it was shown.
        runOut();
        QVERIFY(!bar.isShowing());
    }

    void theAppInstallsItsMessenger()
    {
        // The app's first page is handed its state objects: they are
        // registered first, as the app's entry does.
        registerAppStates(StateRegistry::instance());
        MyApp app(state<StartTestProveder>());
        app.resize(1280, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QVERIFY(StateRegistry::instance().messenger() != nullptr);
        Messenger::show(QStringLiteral("Something Went to Be Wrong "));
        // The app makes its own bar and the test holds no pointer to it, so it is looked up by
        // object name.
        auto* bar = app.findChild<QWidget*>(QStringLiteral("MessageBar"));
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), app.height() - 1);
        QCOMPARE(pixelInBar(&app, bar), QColor(0xB6, 0xD6, 0xF1));
        TestSupport::saveScreenshot(&app, QStringLiteral("message_bar_in_app"));
    }
};

// Widgets need a full application object, which this main provides, unlike the guiless one.
QTEST_MAIN(MessageBarTest)
#include "tst_message_bar.moc"
