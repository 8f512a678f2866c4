#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "BusyIndicator.h"
#include "CardDialog.h"
#include "PickerWheelGuard.h"
#include "SidePanel.h"
#include "TestSupport.h"
#include "TickSource.h"

namespace {

// One wheel notch over target, handed up the parents while it is ignored,
// as the application does with a wheel from the mouse (a wheel event sent
// from code is not handed on by Qt itself). The widget that took it.
QWidget* turnWheel(QWidget* target, int delta)
{
    const QPoint spot = target->mapToGlobal(target->rect().center());
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QPointF local = w->mapFromGlobal(QPointF(spot));
        QWheelEvent wheel(local, QPointF(spot), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted())
            return w;
    }
    return nullptr;
}

class ArrowPicker final : public QComboBox
{
public:
    using QComboBox::QComboBox;
};

} // namespace

class ToolkitWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PickerWheelGuard::install(); }

    // A closed picker keeps its choice under the wheel; the page scrolls.
    void wheelOverAClosedPickerScrollsThePage_data()
    {
        QTest::addColumn<bool>("subclass");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("delta");
        QTest::newRow("picker, down") << false << false << -120;
        QTest::newRow("picker, up") << false << false << 120;
        QTest::newRow("styled picker of a form, down") << true << false << -120;
        QTest::newRow("editable picker, down") << false << true << -120;
    }
    void wheelOverAClosedPickerScrollsThePage()
    {
        QFETCH(bool, subclass);
        QFETCH(bool, editable);
        QFETCH(int, delta);
        QScrollArea page;
        page.resize(400, 300);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->addSpacing(400);
        QComboBox* picker = subclass ? new ArrowPicker : new QComboBox;
        picker->addItems({"Ernakulam", "Kochi", "Thrissur"});
        picker->setEditable(editable);
        picker->setCurrentIndex(1);
        layout->addWidget(picker);
        layout->addSpacing(800);
        page.setWidget(content);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.verticalScrollBar()->setValue(300);
        QSignalSpy chosen(picker, &QComboBox::activated);
        QWidget* target = editable ? static_cast<QWidget*>(picker->lineEdit()) : picker;

        QWidget* taker = turnWheel(target, delta);
        QVERIFY(taker != picker && taker != target);
        QCOMPARE(picker->currentText(), QStringLiteral("Kochi"));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(page.verticalScrollBar()->value() > 300, delta < 0);
        QCOMPARE(page.verticalScrollBar()->value() < 300, delta > 0);
    }

    // The card's backdrop is the window as it is now, not as it was when the
    // dialog opened, each part drawn where it lies in the window, also when
    // only part of the dialog is painted again.
    void backdropFollowsTheWindow()
    {
        QWidget window;
        window.resize(600, 400);
        auto* panel = new QWidget(&window);
        panel->setGeometry(0, 0, 600, 400);
        panel->setAutoFillBackground(true);
        const auto fill = [](QWidget* widget, const QColor& color) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, color);
            widget->setPalette(palette);
        };
        auto paint = [panel, fill](const QColor& color) { fill(panel, color); };
        paint(Qt::white);
        auto* strip = new QWidget(&window);
        strip->setGeometry(500, 300, 100, 100);
        strip->setAutoFillBackground(true);
        fill(strip, Qt::blue);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* dialog = new CardDialog(&window, true);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* content = new QWidget;
        content->setFixedSize(120, 80);
        dialog->setCardContent(content);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto corner = [dialog] { return dialog->grab().toImage().pixelColor(5, 5); };
        const QColor dimmedWhite = corner();
        QVERIFY(dimmedWhite.lightness() < 255);

        paint(Qt::red);
        QTRY_VERIFY(corner() != dimmedWhite);
        const QColor dimmedRed = corner();
        QVERIFY(dimmedRed.red() > dimmedRed.green() + 40);
        QVERIFY(dimmedRed.red() < 255); // still dimmed
        // The bottom right corner alone: the strip there, dimmed.
        const QColor dimmedBlue = dialog->grab(QRect(500, 300, 100, 100)).toImage().pixelColor(5, 5);
        QVERIFY(dimmedBlue.blue() > dimmedBlue.red() + 40);
        QVERIFY(dimmedBlue.blue() < 255);
        // On the screen too, where only that corner is painted again.
        const auto onScreen = [dialog](int x, int y) {
            const QImage shown = dialog->screen()->grabWindow(dialog->winId()).toImage();
            const qreal ratio = qreal(shown.width()) / dialog->width();
            return shown.pixelColor((QPointF(x, y) * ratio).toPoint());
        };
        QTRY_COMPARE(onScreen(5, 5), dimmedRed);
        fill(strip, Qt::green);
        dialog->repaint(QRect(500, 300, 100, 100));
        const QColor dimmedGreen = onScreen(550, 350);
        QVERIFY(dimmedGreen.green() > dimmedGreen.red() + 40);
        QCOMPARE(onScreen(495, 295), dimmedRed);
        TestSupport::saveScreenshot(dialog, QStringLiteral("card_dialog_live_backdrop"));
        dialog->close();
    }

    // The panel slides in and out on the tick source: a manual clock moves it
    // frame by frame, and it is gone once the slide out has ended.
    void sidePanelSlidesOnTheTickSource()
    {
        TickSource clock(TickSource::Mode::Manual);
        TickSource::install(&clock);
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto* content = new QWidget;
        QPointer<SidePanel> panel = new SidePanel(&window, content, 300, true);
        panel->open();
        QCOMPARE(content->x(), 800);
        clock.advance(std::chrono::milliseconds(100));
        QVERIFY(content->x() < 800 && content->x() > 500);
        clock.advance(std::chrono::milliseconds(200));
        QCOMPARE(content->x(), 500);
        panel->dismiss();
        clock.advance(std::chrono::milliseconds(300));
        QCOMPARE(content->x(), 800);
        QTRY_VERIFY(!panel);
        TickSource::install(nullptr);
    }

    void busyIndicatorTurnsOnTheTickSource()
    {
        TickSource clock(TickSource::Mode::Manual);
        TickSource::install(&clock);
        {
            BusyIndicator busy;
            busy.show();
            const QImage still = busy.grab().toImage();
            clock.advance(std::chrono::milliseconds(275)); // a quarter turn
            QVERIFY(busy.grab().toImage() != still);
            busy.hide();
            QCOMPARE(clock.pending(), 0);
        }
        TickSource::install(nullptr);
    }
};

QTEST_MAIN(ToolkitWidgetsTest)
#include "tst_toolkit_widgets.moc"
