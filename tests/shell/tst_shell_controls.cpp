/*
 * Runs Qt Test slots over the small widgets that several screens share, comparing their text,
 * colours, sizes and painted pixels with fixed expectations. A slot whose name ends in "_data"
 * fills a table, and the slot of the same name then runs once per row. make() turns a row's kind
 * into a button and serves both the button test and the picture sheet at the end. The name fields
 * of Constant are process-wide, so initials() and controlsSheet() set them before they build an
 * avatar.
 */
#include <QtTest>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "Constant.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "PillButton.h"
#include "TestSupport.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/ProfileContainer.h"

// The shared controls of cards, lists and analyses.
class ShellControlsTest : public QObject
{
    Q_OBJECT
private:
    // Returns a button without a parent, so the caller has to take it over: a unique_ptr in
    // buttonsShowTheirOwnText(), the grid layout in controlsSheet(). A kind that matches no branch
    // falls through to ElevatedButtonWidget3 without an error, so a new kind in a data row needs
    // its branch here too.
    static TapButtonWidget* make(const QString& kind, const QString& label, TapAction action)
    {
        if (kind == QLatin1String("start"))
            return new ElevatedButtonStartWidget(label, std::move(action));
        if (kind == QLatin1String("locked"))
            return new ElevatedButtonStartLockWidget(label, std::move(action));
        if (kind == QLatin1String("resume"))
            return new ElevatedButtonContinueWidget(label, std::move(action));
        if (kind == QLatin1String("review"))
            return new ElevatedButtonAnayWidget(label, std::move(action));
        if (kind == QLatin1String("syllabus review"))
            return new ElevatedButtonReviewSyllabusWidget(label, std::move(action));
        if (kind == QLatin1String("analyse"))
            return new ElevatedButtonReviewWidget(label, std::move(action));
        return new ElevatedButtonWidget3(label, std::move(action));
    }

private Q_SLOTS:
    void buttonsShowTheirOwnText_data()
    {
        // Columns are declared before the first row, and the values of each row must follow in the
        // same order and with exactly these types.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("Start") << "start"
                               << "Start" << QColor(0xEB, 0x79, 0x03);
        // Shares its text with the row above, so the grey fill is what tells the two apart.
        QTest::newRow("locked Start") << "locked"
                                      << "Start" << QColor(0x9E, 0x9E, 0x9E);
        QTest::newRow("Resume") << "resume"
                                << "Resume" << QColor(Qt::transparent);
        QTest::newRow("Review test") << "review"
                                     << "Review test" << QColor(Qt::transparent);
        QTest::newRow("syllabus Review test") << "syllabus review"
                                              << "Review test" << QColor(Qt::transparent);
        QTest::newRow("analysis image") << "analyse"
                                        << "" << QColor(Qt::transparent);
    }
    void buttonsShowTheirOwnText()
    {
        QFETCH(QString, kind);
        // Declared before the button because the action holds a reference to it and must not
        // outlive it.
        int taps = 0;
        // This label is in no row's expected text, so a button that showed the caller's label
        // instead of its own would fail.
        std::unique_ptr<TapButtonWidget> button(make(kind, QStringLiteral("Anything else"), [&] { ++taps; }));
        QTEST(button->button()->text(), "text");
        QTEST(button->button()->fill(), "fill");
        button->show();
        // Without a position the click lands in the middle of the inner button.
        QTest::mouseClick(button->button(), Qt::LeftButton);
        // Exactly one call is expected: zero would mean the action is not connected, two that both
        // press and release fire it.
        QCOMPARE(taps, 1);
    }

    void syllabusRoundButton_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("chart");
        // The match is on the exact spelling: "Analyse" gives the bar chart, while "analyse" and
        // "ANALYSE" get the play mark like any other label.
        QTest::newRow("Analyse") << "Analyse" << true;
        QTest::newRow("analyse") << "analyse" << false;
        QTest::newRow("ANALYSE") << "ANALYSE" << false;
        QTest::newRow("Start") << "Start" << false;
        QTest::newRow("Continue") << "Continue" << false;
    }
    void syllabusRoundButton()
    {
        QFETCH(QString, label);
        QFETCH(bool, chart);
        // The action can stay empty because this test does not click the button.
        ElevatedButtonWidget3 button(label, {});
        // The expected kind is wrapped in an optional so that both sides have one type; a button
        // without a painted icon would hold no value and fail as well.
        QCOMPARE(button.button()->paintedIcon(),
                 std::optional(chart ? PaintedIcon::Kind::BarChart : PaintedIcon::Kind::Play));
    }

    // A scroll area's background rule colours its contents and leaves its
    // scroll bar drawn as any other.
    void scrollAreaBackgroundLeavesScrollBars()
    {
        QWidget window;
        window.resize(420, 200);
        QScrollArea* areas[2];
        // Builds two areas that differ in position alone, at x 0 and 210, so the first can serve
        // as the reference for the styled second.
        for (int i = 0; i < 2; ++i) {
            areas[i] = new QScrollArea(&window);
            areas[i]->setGeometry(i * 210, 0, 200, 200);
            auto* contents = new QWidget;
            // At 1000 high the contents overflow the 200 high area, so both scroll bars have a
            // real range to draw.
            contents->resize(180, 1000);
            // The area takes ownership of the contents, which is why they are created without a
            // parent.
            areas[i]->setWidget(contents);
            areas[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        areas[1]->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("#102030")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(areas[1]->widget()->grab().toImage().pixelColor(10, 10), QColor(0x10, 0x20, 0x30));
        // Image equality covers size and every pixel, so a rule that reached the bar would show up
        // here even if it changed only a shade.
        QCOMPARE(areas[1]->verticalScrollBar()->grab().toImage(), areas[0]->verticalScrollBar()->grab().toImage());
    }

    void emptyStateHeights()
    {
        emptyContaner first(880);
        emptyContaner2 second(900);
        // The constructor's number is not the resulting height: 880 gives 800 here, and 900 gives
        // 600 in the second widget.
        QCOMPARE(first.height(), 800);
        QCOMPARE(second.height(), 600);
        // The labels are found by object name. findChild() returns null for an unknown name, so a
        // rename in the widget has to be repeated here.
        QCOMPARE(first.findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("No data found"));
        QVERIFY(!first.findChild<QLabel*>(QStringLiteral("emptyImage"))->pixmap().isNull());
    }

    void leaderboardNoticeText()
    {
        // Characters outside ASCII are written as UTF-8 bytes, which keeps the text independent of
        // the source file's encoding. A hex escape swallows every hex digit after it, so a letter
        // from a to f directly behind one would need the literal to be split.
        const QString expected = QString::fromUtf8(
            "We\xE2\x80\x99re crunching the numbers to bring you the Leaderboard results. To make sure everything "
            "is "
            "spot on, they\xE2\x80\x99ll go live 3 days after the mock release date. Stay tuned \xE2\x80\x93 "
            "it\xE2\x80\x99ll be worth the wait! \xF0\x9F\x92\xAA");
        showAccesScreen notice;
        QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("noticeText"))->text(), expected);
    }

    void marksAreNewEachTime()
    {
        // Each call must hand over a widget of its own: if two calls returned the same one, these
        // two pointers would both delete it.
        std::unique_ptr<QWidget> a(ElevatedButtonWidget::rightIcon());
        std::unique_ptr<QWidget> b(ElevatedButtonWidget::rightIcon());
        std::unique_ptr<QWidget> c(ElevatedButtonWidget::cancelIcon());
        QVERIFY(a.get() != b.get());
        const QImage right = a->grab().toImage();
        const QImage wrong = c->grab().toImage();
        // The edge of each circle carries its colour; the centre holds the white mark.
        QCOMPARE(right.pixelColor(9, 1).rgb(), QColor(0x20, 0x9E, 0x00).rgb());
        // rgb() leaves the alpha out, so just the colour is compared.
        QCOMPARE(wrong.pixelColor(9, 1).rgb(), QColor(255, 105, 105).rgb());
    }

    void paintedIconRender_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<PaintedIcon::RatioIn>("ratioIn");
        QTest::addColumn<qreal>("boxSide");
        // The ratio can be carried in two ways. With Painter the callback still sees a box of 20
        // and the painter does the scaling; with Box it sees 20 * 2 = 40. The pixmap is 40 by 40
        // pixels in both cases at ratio 2.
        QTest::newRow("plain") << 1.0 << PaintedIcon::RatioIn::Painter << 20.0;
        QTest::newRow("ratio by the painter") << 2.0 << PaintedIcon::RatioIn::Painter << 20.0;
        QTest::newRow("ratio in the box") << 2.0 << PaintedIcon::RatioIn::Box << 40.0;
    }
    void paintedIconRender()
    {
        QFETCH(qreal, ratio);
        QFETCH(PaintedIcon::RatioIn, ratioIn);
        // Filled in by the callback. If render() did not call it, the width would stay 0 and the
        // flag false, and the checks below would fail.
        QRectF seen;
        bool antialiased = false;
        const QPixmap image = PaintedIcon::render(
            20, ratio,
            [&](QPainter& painter, const QRectF& box) {
                seen = box;
                antialiased = painter.testRenderHint(QPainter::Antialiasing);
                // The rectangle is given in grid units and scaled to the box: half of the grid is
                // 10 wide in a box of 20 and 20 wide in a box of 40.
                painter.fillRect(PaintedIcon::rectAt(box, 0, 0, 12, 24), Qt::red);
            },
            ratioIn);
        QTEST(seen.width(), "boxSide");
        QVERIFY(antialiased);
        QCOMPARE(image.size(), QSize(20, 20) * ratio);
        QCOMPARE(image.devicePixelRatio(), ratio);
        // The left half of the grid is painted, the right half stays clear.
        const QImage pixels = image.toImage();
        QCOMPARE(pixels.pixelColor(1, 1).rgb(), QColor(Qt::red).rgb());
        // QImage counts physical pixels, so the column is taken from the image's own width: 18 at
        // ratio 1 and 38 at ratio 2.
        QCOMPARE(pixels.pixelColor(pixels.width() - 2, 1).alpha(), 0);
    }

    void initials_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("initials");
        // Takes the first letter of each name in upper case, so "asha" and "verma" give "AV"; an
        // empty name adds nothing.
        QTest::newRow("both") << "asha"
                              << "verma"
                              << "AV";
        QTest::newRow("first only") << "asha"
                                    << ""
                                    << "A";
        QTest::newRow("none") << ""
                              << ""
                              << "";
    }
    void initials()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Set before the avatar is built, since the constructor is given no name. The values stay
        // behind after this slot.
        Constant::firstName = first;
        Constant::lastName = last;
        ProfileContainer avatar(12, 30, 30);
        QTEST(avatar.text(), "initials");
        QCOMPARE(avatar.size(), QSize(30, 30));
    }

    // Lays the controls out on one sheet and saves a picture of it. No pixels are compared: the
    // slot passes when the window appears and the screenshot call returns something that is not
    // empty.
    void controlsSheet()
    {
        Constant::firstName = QStringLiteral("asha");
        Constant::lastName = QStringLiteral("verma");
        QWidget sheet;
        sheet.setObjectName(QStringLiteral("sheet"));
        // The selector names this one widget, so the background does not spread to the controls on
        // it. It depends on the object name set just before.
        sheet.setStyleSheet(QStringLiteral("#sheet { background: #F3F4F9; }"));
        auto* grid = new QGridLayout(&sheet);
        int column = 0;
        for (const char* kind : {"start", "locked", "resume", "review", "analyse", "syllabus review"})
            grid->addWidget(make(QString::fromLatin1(kind), QString(), {}), 0, column++);
        // Columns 0 to 5 are taken by the loop, so the chart and play variants of the round button
        // land in 6 and 7.
        grid->addWidget(new ElevatedButtonWidget3(QStringLiteral("Analyse"), {}), 0, column++);
        grid->addWidget(new ElevatedButtonWidget3(QStringLiteral("Start"), {}), 0, column++);
        grid->addWidget(ElevatedButtonWidget::rightIcon(), 1, 0);
        grid->addWidget(ElevatedButtonWidget::cancelIcon(), 1, 1);
        auto* avatar = new ProfileContainer(12, 30, 30);
        grid->addWidget(avatar, 1, 2);
        grid->addWidget(new LoaderScreen, 1, 3);
        // Spans columns 0 to 3 and the notice beside it 4 to 7, which together fill the eight
        // columns of the first row.
        grid->addWidget(new emptyContaner(300), 2, 0, 1, 4);
        grid->addWidget(new showAccesScreen, 2, 4, 1, 4);
        sheet.resize(1000, 400);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(!TestSupport::saveScreenshot(&sheet, QStringLiteral("shared_controls")).isEmpty());
    }
};

// Widgets and painting need a full QApplication, which this main creates. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ShellControlsTest)
#include "tst_shell_controls.moc"
