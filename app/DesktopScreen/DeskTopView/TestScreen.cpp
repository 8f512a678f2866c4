/*
 * Lists the sections of a test series as clickable cards under a title that depends on the mock
 * type. refresh rebuilds title and cards from TestSeriesProveder, once at construction and then on
 * each change signal. A click on a card tells the menu provider first and then has
 * AllTestListProveder load that section's tests; this page does not show them itself.
 */
#include "DesktopScreen/DeskTopView/TestScreen.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Model/ServiceText.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/TestSeriesProveder.h"
#include "Widgets/LoadFailurePanel.h"

namespace {

const QColor kDarkBlue = Theme::kPrimary;
const QColor kGrey = Theme::kGreyText;

// One section: its name in bold dark blue over "<total_tests> Test" in bold grey.
class SectionCard final : public QAbstractButton
{
public:
    // The name becomes the button's own text, cut by ServiceText::clamp, while the count is kept
    // apart because paintEvent draws it on a second line. Either may be empty, and its line then
    // stays blank.
    SectionCard(const QString& name, const QString& count, QWidget* parent)
        : QAbstractButton(parent), m_count(count)
    {
        setText(ServiceText::clamp(name, 120));
        setCursor(Qt::PointingHandCursor);
        // The height goes with the fixed text rows in paintEvent: the name takes 12 to 42 and the
        // count 44 to 68, so changing one means changing the other.
        setFixedHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(14);
        shadow->setOffset(0, 2);
        shadow->setColor(Theme::kShade30);
        setGraphicsEffect(shadow);
    }
    const QString& count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
        painter.setPen(kDarkBlue);
        painter.setFont(AppFont::lead(QFont::Bold));
        // The font must be set before this, because the painter's metrics decide where the name is
        // cut. On a card 300 wide the text has 260, with 20 left free on each side.
        painter.drawText(QRect(20, 12, width() - 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text(), Qt::ElideRight, width() - 40));
        painter.setPen(kGrey);
        painter.setFont(AppFont::footnote(QFont::Bold));
        painter.drawText(QRect(20, 44, width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, m_count);
    }

private:
    QString m_count;
};

} // namespace

TestScreen::TestScreen(TestSeriesProveder& series, AllTestListProveder& lists, MenueProveder& menu,
                       QWidget* parent)
    : QWidget(parent), m_series(series), m_lists(lists), m_menu(menu)
{
    setObjectName(QStringLiteral("TestScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    page->addWidget(scroll);
    // Has no parent until the scroll area takes it over in setWidget below.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#panel { background: white; border-radius: %1px; }").arg(Theme::kRadiusPanel));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(0);
    m_title = new QLabel(panel);
    m_title->setFont(AppFont::pageTitle());
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkBlue.name()));
    column->addWidget(m_title);
    // The cards get a layout of their own, so that refresh can empty it without touching the title
    // or the stretch beneath.
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    column->addLayout(m_list);
    column->addStretch(1);
    scroll->setWidget(panel);

    connect(&m_series, &TestSeriesProveder::changed, this, &TestScreen::refresh);
    // The sections may have come before this page was made, so it does not wait for a signal.
    refresh();
}

TestScreen::~TestScreen() = default;

QString TestScreen::title() const
{
    return m_title->text();
}

void TestScreen::refresh()
{
    Api::debugLine(QStringLiteral("courses: "), m_menu.testType());
    const TestSeriesProveder& series = m_series;
    // Mock type 1 gives the area title; every other value falls to the sectional one.
    m_title->setText(series.mockType() == 1 ? QStringLiteral("Area Tests") : QStringLiteral("Sectional Tests"));
    // Later matters because a click on a card or on the retry button can lead to a change signal,
    // and so to this line, while that widget's own handler is still running.
    LayoutTools::clear(m_list, LayoutTools::Removal::Later);
    // Cleared together with the layout, so that the list does not keep pointers to removed cards.
    // After a failed load it stays empty.
    m_cards.clear();
    if (series.sectionsFailed()) {
        // Not a series without sections: they did not come.
        m_list->addSpacing(40);
        m_list->addWidget(new LoadFailurePanel(QStringLiteral("The sections could not be loaded."),
                                               [&series = m_series] { series.reloadSections(); }));
        return;
    }
    for (const Mocks& section : series.sections()) {
        // A section without a name or count leaves that text out.
        const QString name = section.sectionName.value_or(QString());
        // A count of 12 reads "12 Test" and a count of 0 reads "0 Test"; only an absent one leaves
        // the line blank.
        const QString count =
            section.totalTests ? QString::number(*section.totalTests) + QStringLiteral(" Test") : QString();
        // The page is the parent only until addWidget moves the card to the panel that holds the
        // layout.
        auto* card = new SectionCard(name, count, this);
        m_list->addSpacing(16);
        m_list->addWidget(card);
        m_cards.append(card);
        // The section is captured by copy, so the click still has its name and id if the
        // provider's list has been replaced. The list type and category are read at the time of
        // the click instead. An absent name is passed as an empty string and an absent id as 0.
        connect(card, &QAbstractButton::clicked, this, [this, section] {
            m_menu.testTypeData();
            m_lists.loadSectionTestList(m_series.sectionListType(), section.sectionName.value_or(QString()),
                                        section.id.value_or(0), m_series.categoryId());
        });
    }
}
