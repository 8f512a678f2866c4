// One look across the app: the pickers, the scroll bars, the font family and
// the frame of the desktop pages, checked on the pages a student sees.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "Api/HttpExchange.h"
#include "AppRoutes.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "Drawer.h"
#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/AppStyle.h"
#include "Kit/Theme.h"
#include "PageNavigator.h"
#include "PickerBox.h"
#include "PickerWheelGuard.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Screens/EditProfileScreen.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PagerBar.h"

namespace {

// Compared with the family a font resolves to, not the one asked for.
const QStringList kBundledFamilies{QStringLiteral("Poppins"), QStringLiteral("Sarabun")};

// "Class objectName" of w, for messages.
QString describe(const QWidget* w)
{
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Visible widgets under root whose text would be drawn in a family the app
// does not ship.
QStringList foreignFonts(QWidget* root)
{
    // Hidden widgets are passed over, so a page has to be shown and settled before this is called.
    QStringList found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // QFontInfo tells which family the system really picked; the widget's font alone would
        // repeat the request and hide a fallback.
        const QString family = QFontInfo(w->font()).family();
        if (!kBundledFamilies.contains(family))
            found << describe(w) + QStringLiteral(": ") + family;
    }
    return found;
}

// Visible scroll areas that scroll up and down inside another one that does,
// where the outer one alone would do: the inner one could grow with its
// content. A box of a set height (a card, a table as high as part of the
// window) scrolls its own rows; a view that grows to its content (the HTML
// views) does not scroll.
QStringList nestedScrollAreas(QWidget* root)
{
    // Any maximum height below Qt's default counts as set, which takes in setFixedHeight as well.
    auto setHeight = [](const QWidget* w) { return w->maximumHeight() < QWIDGETSIZE_MAX; };
    // An area whose bar is switched off never counts. An HtmlView counts only while its bar has a
    // range, that is, while its content is taller than the view. Any other area counts even if its
    // content happens to fit now.
    auto scrollsVertically = [](const QAbstractScrollArea* area) {
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            return false;
        if (const auto* html = qobject_cast<const HtmlView*>(area))
            return html->verticalScrollBar()->maximum() > 0;
        return true;
    };
    QStringList found;
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible() || !scrollsVertically(area))
            continue;
        // Climbs one parent at a time, because the content of a scroll area sits in a viewport and
        // not directly in the area. A set height met on the way, the inner area's own included,
        // ends the climb, as that box is meant to scroll by itself. Example: area, content,
        // viewport, outer area; the cast succeeds once the climb stands on the viewport.
        for (QWidget* up = area; up && up != root && !setHeight(up); up = up->parentWidget()) {
            auto* outer = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
            if (outer && outer->isVisible() && scrollsVertically(outer)) {
                found << describe(area) + QStringLiteral(" inside ") + describe(outer);
                // One finding for each inner area is enough, so areas further out are not looked
                // at.
                break;
            }
        }
    }
    return found;
}

// Scroll bars under root drawn thicker than the app's thin bar.
QStringList thickScrollBars(QWidget* root)
{
    QStringList found;
    for (QScrollBar* bar : root->findChildren<QScrollBar*>()) {
        if (!bar->isVisible())
            continue;
        // The thin side is the width of a vertical bar but the height of a horizontal one.
        const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
        // A bar of exactly 10 pixels still passes.
        if (thickness > 10)
            found << describe(bar->parentWidget()) + QStringLiteral(": ") + QString::number(thickness);
    }
    return found;
}

// Visible scroll areas whose viewport or content paints the window's grey
// over the page behind it.
QStringList greyScrollAreas(QWidget* root)
{
    // Read from the application's palette, so the comparison follows whatever style is installed.
    const QColor windowGrey = QApplication::palette().color(QPalette::Window);
    // The colour matters only when the widget fills its own background, so both are asked. A
    // scroll area without content gives a null widget, which counts as not grey.
    const auto grey = [&](const QWidget* w) {
        return w && w->autoFillBackground() && w->palette().color(w->backgroundRole()) == windowGrey;
    };
    QStringList found;
    for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
        if (area->isVisible() && (grey(area->viewport()) || grey(area->widget())))
            found << describe(area) + QStringLiteral(" in ") + describe(area->parentWidget());
    }
    return found;
}

// The visible widget of type T under root, if there is one.
template <class T> T* visibleChild(QWidget* root, const QString& name = {})
{
    // Pages that were left may still have children of the same type in the tree, so hidden ones
    // are skipped and the first visible one is taken.
    for (T* child : root->findChildren<T*>(name))
        if (child->isVisible())
            return child;
    return nullptr;
}

} // namespace

// Runs real pages in one window that lives for the whole class. Each page test pushes a shell on
// the shared navigator, lets the clock and the requests settle, inspects the widget tree and pops
// the shell again, so the next row begins at the empty first page.
class VisualLanguageTest : public SignedInFixture
{
    Q_OBJECT

private:
    // Time in this source moves only when a test calls advance, so the outcome does not hang on
    // how fast the machine is.
    TickSource m_clock{TickSource::Mode::Manual};
    // Owned by this class and deleted in cleanupTestCase; the navigator below is its child and
    // goes with it.
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // The fonts have to be loaded before any widget is measured. The check that follows stops
        // the run at once if they are missing, instead of letting every font test fail one by one.
        TestSupport::loadAppFonts();
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Poppins")));
        AppStyle::install();
        PickerWheelGuard::install();
        // What is installed is a pointer to a member, so cleanupTestCase takes it out before this
        // object is destroyed.
        TickSource::install(&m_clock);
        registerAppRoutes();
        m_root = new QWidget;
        auto* layout = new QVBoxLayout(m_root);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages = new PageNavigator(m_root);
        layout->addWidget(m_pages);
        m_pages->push(new QWidget); // the first page is never popped
    }
    void cleanupTestCase()
    {
        // The widgets go first, while the tick source they may be using is still installed.
        delete m_root;
        TickSource::install(nullptr);
    }
    // These globals are set anew before each test, so a change one test makes does not reach the
    // next.
    void init()
    {
        setUpEach();
        Constant::examName = QStringLiteral("CAT");
        Constant::firstName = QStringLiteral("Asha");
    }

    // A family the machine lacks falls back to the bundled one, never to a
    // system font.
    void missingFamilyFallsBackToTheBundledOne()
    {
        // A machine may have Comic Sans MS, so either answer is right; any third family means the
        // system chose a substitute.
        const QFont comic = AppFont::make(QStringLiteral("Comic Sans MS"), 17, QFont::Normal);
        const QString shown = QFontInfo(comic).family();
        QVERIFY2(shown == QStringLiteral("Comic Sans MS") || shown == QStringLiteral("Poppins"),
                 qPrintable(shown));
        // A default-made font asks for no family, so this shows that the application's own default
        // is the bundled one.
        QCOMPARE(QFontInfo(QFont()).family(), QStringLiteral("Poppins"));
    }

    // The popup column is the place the list would take by itself, right under the box and at full
    // height. The expected column is that place after fitting it to the window.
    void pickerListPlacement_data()
    {
        QTest::addColumn<QRect>("popup");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("expected");
        // The window: x 100 to 499, y 100 to 399.
        QTest::addRow("fits below") << QRect(120, 151, 200, 100) << QRect(120, 120, 200, 31)
                                    << QRect(120, 151, 200, 100);
        // The box ends at 361 and the window at 400, so 39 pixels are left below, too few for 150.
        // Above there are 230, and the list ends where the box starts: 330 - 150 = 180.
        QTest::addRow("above when below is short")
            << QRect(120, 361, 200, 150) << QRect(120, 330, 200, 31) << QRect(120, 180, 200, 150);
        // A height of 400 fits on neither side. Above has 230 and below 39, so the larger side
        // wins and the list is cut to 230, starting at the window's top.
        QTest::addRow("cut to the room above")
            << QRect(120, 361, 200, 400) << QRect(120, 330, 200, 31) << QRect(120, 100, 200, 230);
        // Now below is the larger side: 400 - 191 = 209 against 60 above, so the list stays under
        // the box and is cut to 209.
        QTest::addRow("cut to the room below")
            << QRect(120, 191, 200, 400) << QRect(120, 160, 200, 31) << QRect(120, 191, 200, 209);
        // The list would end at 620, past the window's edge at 500, so it moves left to 500 - 200
        // = 300 and keeps its width.
        QTest::addRow("moved in from the right")
            << QRect(420, 151, 200, 100) << QRect(420, 120, 60, 31) << QRect(300, 151, 200, 100);
        // Moving cannot help a list of 600 in a window of 400, so it takes the window's left edge
        // and its full width.
        QTest::addRow("never wider than the window")
            << QRect(50, 151, 600, 100) << QRect(120, 120, 200, 31) << QRect(100, 151, 400, 100);
    }
    void pickerListPlacement()
    {
        QFETCH(QRect, popup);
        QFETCH(QRect, box);
        QFETCH(QRect, expected);
        QCOMPARE(PickerBox::placePopup(popup, box, QRect(100, 100, 400, 300)), expected);
    }

    // A picker low in a short window opens its long list inside the window;
    // a wheel over the closed picker still leaves its choice alone.
    void pickerListStaysInTheWindow()
    {
        QWidget window;
        window.resize(420, 320);
        auto* column = new QVBoxLayout(&window);
        // The stretch takes the spare height and pushes the picker to the bottom edge, which
        // leaves hardly any room below it.
        column->addStretch(1);
        auto* picker = new PickerBox(&window);
        picker->setPlaceholderText(QStringLiteral("Select Section"));
        for (int i = 1; i <= 40; ++i)
            picker->addItem(QStringLiteral("Section %1").arg(i));
        picker->setMaxVisibleItems(30);
        column->addWidget(picker);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A middle entry is chosen so that a step in either direction would show as a change.
        picker->setCurrentIndex(2);
        // One wheel notch down, which an ordinary combo box would answer by moving to the next
        // entry. sendEvent delivers it before returning, so the index can be compared right away.
        QWheelEvent wheel(QPointF(10, 10), picker->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &wheel);
        QCOMPARE(picker->currentIndex(), 2);

        picker->showPopup();
        // The list lives in a window of its own, so its geometry is in screen coordinates, and the
        // rectangle below is mapped to the screen to match.
        QWidget* popup = picker->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(inside.contains(popup->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(popup->x())
                                                                    .arg(popup->y())
                                                                    .arg(popup->width())
                                                                    .arg(popup->height())));
        QVERIFY(!TestSupport::saveScreenshot(&window, QStringLiteral("picker_open_in_window")).isEmpty());
        // Closed by hand before the window it belongs to goes out of scope.
        picker->hidePopup();
    }

    // A ticked box shows its tick: white strokes inside the filled box.
    void tickedBoxShowsItsTick()
    {
        EditProfileScreen page(state<HomeScreenProvider>(), state<MenueProveder>(), &m_navigator);
        page.resize(1280, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* box = page.findChild<QCheckBox*>(QStringLiteral("sameAsMobile"));
        QVERIFY(box);
        box->setChecked(true);
        // Asks the installed style where the indicator sits, so the test follows the style's own
        // size and place for it.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // grab renders the widget into an image, so nothing lying over the window on the screen
        // can spoil the pixels.
        const QImage drawn = box->grab(indicator).toImage();
        int white = 0;
        int filled = 0;
        // Inside the box, clear of its rounded corners.
        for (int y = 4; y < drawn.height() - 4; ++y)
            for (int x = 4; x < drawn.width() - 4; ++x) {
                // Each comparison adds 0 or 1. Only the exact violet counts as filled and only
                // near-white as tick, so the blended pixels at the edges of a stroke count as
                // neither.
                const QColor c = drawn.pixelColor(x, y);
                white += c.lightness() > 230;
                filled += c == Theme::kViolet;
            }
        // At least a quarter of the inner area must be violet. For an indicator 20 pixels wide and
        // high that is 12 x 12 = 144 pixels looked at, of which more than 36 must be filled.
        QVERIFY2(filled > (drawn.width() - 8) * (drawn.height() - 8) / 4, qPrintable(QString::number(filled)));
        QVERIFY2(white > 4, qPrintable(QString::number(white)));
        // The same box unticked must be light in the middle, which shows that the fill belongs to
        // the ticked state.
        box->setChecked(false);
        const QImage clear = box->grab(indicator).toImage();
        QVERIFY(clear.pixelColor(clear.rect().center()).lightness() > 230);
    }

    // Every desktop page in the shell: the bundled family on every widget,
    // thin scroll bars, one scrolling area where one does, the same frame.
    void desktopPagesShareOneLook_data()
    {
        // These are the keys the menu state switches pages by, so their uneven spelling and case
        // must stay as they are.
        QTest::addColumn<QString>("page");
        for (const char* page : {"Home", "Test", "Analysis", "SingleTestAnalyze", "MyPrepDesktop", "NewLecture",
                                 "Notes", "Resources", "Profile", "EditProfile", "support", "My Course"})
            QTest::addRow("%s", page) << QString::fromLatin1(page);
    }
    void desktopPagesShareOneLook()
    {
        QFETCH(QString, page);
        // Charts that grow into place could be caught half drawn, so animation is turned off where
        // a factory exists.
        if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
            charts->setAnimated(false);
        // This page shows one opened test, so the test is opened and its requests are finished
        // before the shell is built.
        if (page == QLatin1String("SingleTestAnalyze")) {
            Constant::testTypeCode = 5;
            state<SingleTestAnalysisProveder>().openTest(1501);
            QVERIFY(requestsSettled());
        }
        // Handed to the navigator by the push below and taken away again by the pop, so the test
        // does not delete it itself.
        auto* shell =
            new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(), state<AllTestListProveder>());
        m_pages->push(shell);
        if (auto* drawer = static_cast<Drawer*>(shell->drawer()))
            drawer->setAnimationDuration(0);
        m_root->resize(1280, 720);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        // Time is moved on before the page is switched, so the shell's own arrival is over first.
        // The same is done after the switch for the new page.
        m_clock.advance(std::chrono::seconds(2));
        state<MenueProveder>().updateScreenAndClearGroup(page);
        QVERIFY(requestsSettled());
        m_clock.advance(std::chrono::seconds(2));
        // Asked a second time because moving the clock may have started further requests.
        QVERIFY(requestsSettled());
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(m_root, QStringLiteral("look_") + QString(page).replace(' ', '_'))
                     .isEmpty());

        // Everything is gathered while the page stands and judged only after the pop. A failed
        // check returns from the test at once, and judging here would leave the page on the
        // navigator for the next row.
        const QStringList fonts = foreignFonts(m_root);
        const QStringList nested = nestedScrollAreas(m_root);
        const QStringList thick = thickScrollBars(m_root);
        const QStringList grey = greyScrollAreas(m_root);
        // The page's title in the one heading colour.
        QLabel* title = visibleChild<QLabel>(m_root, QStringLiteral("pageTitle"));
        // The colour is copied, since the label is gone after the pop. A page without such a title
        // is given the expected colour and so passes.
        const QColor titleColor = title ? title->palette().color(QPalette::WindowText) : Theme::kPageTitle;
        // The rounded corners lie over the page, whatever it painted.
        auto* corners = shell->findChild<QWidget*>(QStringLiteral("pageCorners"));
        QVERIFY(corners);
        const QWidget* area = corners->parentWidget();
        // Qt paints sibling widgets in the order of their parent's child list, so the last child
        // lies on top. The geometry must also equal the whole parent, or a corner would be left
        // uncovered.
        const bool cornersOnTop = area->children().last() == corners && corners->geometry() == area->rect();
        m_pages->pop();
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts.join(QLatin1Char('\n'))));
        QVERIFY2(nested.isEmpty(), qPrintable(nested.join(QLatin1Char('\n'))));
        QVERIFY2(thick.isEmpty(), qPrintable(thick.join(QLatin1Char('\n'))));
        QVERIFY2(grey.isEmpty(), qPrintable(grey.join(QLatin1Char('\n'))));
        QCOMPARE(titleColor, Theme::kPageTitle);
        QVERIFY(cornersOnTop);
    }

    // A load that failed shows the same failure everywhere, under the page's
    // own heading (and its way back), with no pager under a failed list.
    void failedLoadsShareOneLook_data()
    {
        // Each row names the page to open, the one request that is made to fail and the heading
        // that must survive. Two rows open the same page and differ only in the request.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("heading");
        QTest::newRow("overall analysis") << "Analysis"
                                          << "/analysis_new"
                                          << "Your Performance Dashboard";
        QTest::newRow("upcoming lectures") << "Home"
                                           << "/upcoming_lectures"
                                           << "Upcoming lectures";
        QTest::newRow("prep insights") << "MyPrepDesktop"
                                       << "/my_prep"
                                       << "Fast-Track Your Prep: Insights That Matter";
        QTest::newRow("bookmarked questions") << "MyPrepDesktop"
                                              << "/myprep_questions"
                                              << "Bookmarked Questions";
        QTest::newRow("syllabus") << "NewLecture"
                                  << "/exam_sections"
                                  << "Syllabus";
    }
    void failedLoadsShareOneLook()
    {
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(QString, heading);
        // Scripted before the shell exists, so that even the first request to this path fails.
        m_service->reply(path.toStdString(), 500, R"({"message": "Server Error"})");
        auto* shell =
            new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(), state<AllTestListProveder>());
        m_pages->push(shell);
        if (auto* drawer = static_cast<Drawer*>(shell->drawer()))
            drawer->setAnimationDuration(0);
        m_root->resize(1280, 720);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        m_clock.advance(std::chrono::seconds(2));
        state<MenueProveder>().updateScreenAndClearGroup(page);
        QVERIFY(requestsSettled());
        m_clock.advance(std::chrono::seconds(2));
        QVERIFY(requestsSettled());
        // What the app's start loads for the page.
        if (path == QLatin1String("/analysis_new"))
            state<AllAnalysisProvider>().loadData(0, 0);
        else if (path == QLatin1String("/upcoming_lectures"))
            state<LectureProveder>().loadTodayLecturesData(1);
        else if (path == QLatin1String("/exam_sections"))
            state<LectureProveder>().loadExamSectionsList(1);
        else
            state<MyPrepsProvider>().loadMyPreps();
        QVERIFY(requestsSettled());
        if (path == QLatin1String("/myprep_questions")) {
            // The question list is not part of the page's first load: it is requested when the
            // list is opened, so the failure can show only after this step.
            auto* prep = m_root->findChild<MyPrepDesktopPage*>();
            QVERIFY(prep);
            prep->openList(MyPrepsProvider::Bookmarked, heading);
            QVERIFY(requestsSettled());
        }
        // The panel may appear a little after the request has ended, so the test waits, then
        // fetches the pointer in a second look.
        QTRY_VERIFY(visibleChild<LoadFailurePanel>(m_root));
        auto* failure = visibleChild<LoadFailurePanel>(m_root);
        QVERIFY(!TestSupport::saveScreenshot(m_root, QStringLiteral("failed_") + QString(page).replace(' ', '_') +
                                                         path.replace('/', '_'))
                     .isEmpty());

        // The heading stands above the failure.
        QLabel* title = nullptr;
        for (QLabel* label : m_root->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == heading)
                title = label;
        QVERIFY2(title, qPrintable(heading));
        // Both points are mapped to the shared root before they are compared. The heading's lower
        // edge may touch the panel's top but not pass it.
        QVERIFY(title->mapTo(m_root, QPoint(0, title->height())).y() <= failure->mapTo(m_root, QPoint()).y());
        // The page's way back stays where it had one.
        if (page == QLatin1String("Analysis"))
            QVERIFY(visibleChild<QWidget>(m_root, QStringLiteral("overallHeader")));
        if (path == QLatin1String("/myprep_questions"))
            QVERIFY(visibleChild<QWidget>(m_root, QStringLiteral("listBack")));
        QVERIFY(!visibleChild<PagerBar>(m_root));

        // One look: the text and the button of a panel no page restyles.
        LoadFailurePanel plain(QStringLiteral("x"), {});
        // This panel is never shown, so its style has to be applied by hand; otherwise its colour
        // and font would still be the unstyled defaults. The label inside needs the same.
        plain.ensurePolished();
        auto* text = failure->findChild<QLabel*>(QStringLiteral("failureText"));
        auto* plainText = plain.findChild<QLabel*>(QStringLiteral("failureText"));
        plainText->ensurePolished();
        QCOMPARE(text->palette().color(QPalette::WindowText), plainText->palette().color(QPalette::WindowText));
        QCOMPARE(text->font(), plainText->font());
        QCOMPARE(failure->retryButton()->sizeHint(), plain.retryButton()->sizeHint());
        // The message wraps, so the label must be as tall as its text needs at the width it got.
        // The layout may settle late, hence the wait.
        QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));

        // The scripted failure is removed before the click, so the retry gets the service's
        // ordinary answer and the panel has a reason to go.
        m_service->clearScripts();
        failure->retryButton()->click();
        QVERIFY(requestsSettled());
        // Searched for afresh instead of asking the old pointer, since a successful retry may have
        // deleted that panel.
        QTRY_VERIFY(!visibleChild<LoadFailurePanel>(m_root));
        m_pages->pop();
    }
};

QTEST_MAIN(VisualLanguageTest)
#include "tst_visual_language.moc"
