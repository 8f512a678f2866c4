/*
 * Shows the tests of the current selection in one column and rebuilds that column when the state
 * behind it changes. refresh() compares a key of the providers' state with the last one and calls
 * rebuild() only on a difference; build() then picks loader, failure, no data, empty, blocks or
 * cards and records the choice in m_shows. Around a rebuild the keyboard focus is carried over by
 * test id: the focus is parked on the view, the id in m_keysReturn, and returnKeys() hands it to
 * the matching card once the list has loaded. An id noted by TestCardWidget takes the same path.
 */
#include "Widgets/TestListView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Model/ServiceText.h"
#include "PaintedIcon.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/TestCard.h"
#include "Provider/TestSeriesProveder.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/TestCardWidget.h"

namespace {

const QColor kTitle = Theme::kPrimary;
constexpr QColor kLine = Theme::kTestListLine;

// The control of widget's window that has the keys, or takes them as the
// window becomes active again (a dialog over it just closed).
QWidget* keysOf(const QWidget* widget)
{
    return widget->window() ? widget->window()->focusWidget() : nullptr;
}

// The arrow of a sub-section header: up on the open block, down otherwise.
class BlockArrow final : public QAbstractButton
{
public:
    BlockArrow(bool open, QWidget* parent) : QAbstractButton(parent), m_open(open)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(28, 28);
        setAccessibleName(open ? QStringLiteral("Open") : QStringLiteral("Closed"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_open) {
            // Turns the arrow about the button's centre: the origin is moved there, rotated and
            // moved back. The icon is centred in the 28 px button (4 + 20 + 4), so it keeps its
            // place.
            painter.translate(width() / 2.0, height() / 2.0);
            painter.rotate(180);
            painter.translate(-width() / 2.0, -height() / 2.0);
        }
        PaintedIcon::paint(painter, QRectF(4, 4, 20, 20), PaintedIcon::Kind::ArrowDown, kTitle);
    }

private:
    bool m_open;
};

} // namespace

TestListView::TestListView(AllTestListProveder& lists, TestSeriesProveder& series, Form form, TestCardFlows* flows,
                           QWidget* parent)
    : QWidget(parent), m_lists(lists), m_series(series), m_form(form), m_flows(flows),
      m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TestListView"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The focus comes to rest on a page after a dialog over it closes: a
    // test started by the keys gets them back on its card.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A set m_keysReturn means that returnKeys() is at work or waiting already; its own
        // setFocus() call lands here again and must not start a second round.
        const std::optional<int> noted = TestCardWidget::keysStartedTest();
        if (!noted || m_keysReturn || !isVisible())
            return;
        if (now && isAncestorOf(now))
            TestCardWidget::forgetKeysStartedTest(); // back on the list already
        else
            returnKeys();
    });
    refresh();
}

TestListView::~TestListView() = default;

void TestListView::refresh()
{
    const AllTestListProveder& lists = m_lists;
    const bool loading = m_form == Form::Desktop ? lists.isLoading() : lists.isLoadingMobile();
    const TestSeriesProveder& series = m_series;
    // Holds the state build() chooses by. The tests themselves are compared only through
    // listGeneration(), and a new condition in build() needs its value added here, or its change
    // alone would not cause a rebuild.
    const auto key = std::make_tuple(lists.listGeneration(), loading, lists.listFailed(), lists.listType(),
                                     lists.courseAccess(), m_expandedIndex, series.holdsListArea(),
                                     series.sectionsLoading(), series.sectionsFailed());
    if (m_built && key == m_key)
        return;
    m_built = true;
    // Stored before the rebuild, so a refresh() that arrives during it with the same state returns
    // at once.
    m_key = key;
    rebuild();
}

void TestListView::openBlock(int index)
{
    // A tap on the open block's arrow does nothing: a block closes only when another opens.
    if (index == m_expandedIndex)
        return;
    m_expandedIndex = index;
    refresh();
}

// Lists only the cards made so far, which may be fewer than cardCount() reports, since the rows
// are made as they come into view.
QList<TestCardWidget*> TestListView::cards() const
{
    QList<TestCardWidget*> cards;
    for (LazyRowList* rows : m_cardRows) {
        if (!rows)
            continue;
        for (QWidget* row : rows->rowsMade()) {
            if (auto* card = qobject_cast<TestCardWidget*>(row))
                cards << card;
        }
    }
    return cards;
}

int TestListView::cardCount() const
{
    int count = 0;
    for (LazyRowList* rows : m_cardRows)
        count += rows ? rows->count() : 0;
    return count;
}

LazyRowList* TestListView::cardRows(int count, const LazyRowList::Factory& factory)
{
    auto* rows = new LazyRowList(this);
    rows->setObjectName(QStringLiteral("cardRows"));
    rows->setRows(count, factory, m_form == Form::Desktop ? 110 : 150);
    m_cardRows << rows;
    return rows;
}

QWidget* TestListView::blockHeader(int index, const QString& name, bool open)
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("block%1").arg(index));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 12, 0, 6);
    row->setSpacing(10);
    auto* label = new QLabel(ServiceText::clamp(name, 120), header);
    label->setFont(AppFont::poppins(m_form == Form::Desktop ? 15 : 14, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kTitle.name()));
    row->addWidget(label);
    auto* line = new QFrame(header);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kLine.name()));
    row->addWidget(line, 1, Qt::AlignVCenter);
    auto* arrow = new BlockArrow(open, header);
    arrow->setObjectName(QStringLiteral("arrow%1").arg(index));
    // Captures the index, not the header, as the header is replaced by the rebuild that this very
    // click can set off.
    connect(arrow, &QAbstractButton::clicked, this, [this, index] { openBlock(index); });
    row->addWidget(arrow);
    return header;
}

void TestListView::showNoData()
{
    m_shows = Shows::NoData;
    auto* noData = new QLabel(QStringLiteral("No Data"), this);
    noData->setObjectName(QStringLiteral("noData"));
    noData->setAlignment(Qt::AlignCenter);
    noData->setFont(AppFont::bodyLarge(QFont::Medium));
    noData->setMinimumHeight(200);
    m_column->addWidget(noData);
}

void TestListView::showFailure(std::function<void()> retry)
{
    m_shows = Shows::Failed;
    m_column->addSpacing(60);
    m_column->addWidget(
        new LoadFailurePanel(QStringLiteral("The tests could not be loaded."), std::move(retry), {}, this));
    m_column->addStretch(1);
}

// An id already waiting survives while the focus is parked on the view. With the focus on the card
// of test 7, the rebuild that shows the loader stores 7; the rebuild after loading finds the focus
// on the view itself, keeps 7, and returnKeys() focuses its new card. Focus elsewhere drops the
// id.
void TestListView::rebuild()
{
    // The keys on a card go to the same test's card in the list made again;
    // while it loads the list holds them (no ring, Tab goes on from here),
    // so they do not pass down the old cards as those go.
    if (const std::optional<int> test = focusedCardTest())
        m_keysReturn = test;
    else if (keysOf(this) != this)
        m_keysReturn.reset();
    if (m_keysReturn)
        setFocus(Qt::OtherFocusReason);
    build();
    returnKeys();
}

std::optional<int> TestListView::focusedCardTest() const
{
    QWidget* focus = keysOf(this);
    if (!focus || !isAncestorOf(focus))
        return std::nullopt;
    // The focus sits on a button inside the card, so the parents are walked until a card turns up
    // or the view is reached.
    for (QWidget* up = focus; up && up != this; up = up->parentWidget()) {
        if (const auto* card = qobject_cast<TestCardWidget*>(up))
            return card->card().id();
    }
    return std::nullopt;
}

bool TestListView::keysRestOnPage() const
{
    QWidget* focus = keysOf(this);
    return focus && focus->isAncestorOf(this);
}

void TestListView::returnKeys()
{
    if (!isVisible())
        return;
    if (!m_keysReturn) {
        const std::optional<int> noted = TestCardWidget::keysStartedTest();
        if (!noted || !keysRestOnPage())
            return;
        // The note is dropped and m_keysReturn set before setFocus(), whose focusChanged signal
        // runs the constructor's handler: in this state the handler leaves at once.
        TestCardWidget::forgetKeysStartedTest();
        m_keysReturn = noted;
        setFocus(Qt::OtherFocusReason);
    } else if (keysOf(this) != this) {
        // The student moved on meanwhile.
        m_keysReturn.reset();
        return;
    }
    // The id stays in m_keysReturn until the rebuild that follows the loading calls this again.
    if (m_shows == Shows::Loading)
        return;
    const int test = *m_keysReturn;
    m_keysReturn.reset();
    // The same test may also be noted in TestCardWidget when the focus was taken from its card;
    // left there, a later focus change could give it the keys a second time.
    if (TestCardWidget::keysStartedTest() == test)
        TestCardWidget::forgetKeysStartedTest();
    const AllTestListProveder& lists = m_lists;
    int row = -1;
    if (m_shows == Shows::Cards) {
        const QList<SectionTestList>& tests = lists.tests();
        for (qsizetype i = 0; i < tests.size() && row < 0; ++i) {
            if (tests.at(i).id == test)
                row = int(i);
        }
    } else if (m_shows == Shows::Blocks) {
        const auto& groups = lists.areaMocks();
        const std::size_t open = std::size_t(m_expandedIndex);
        if (open < groups.size() && groups[open].is_array()) {
            for (std::size_t i = 0; i < groups[open].size() && row < 0; ++i) {
                if (TestCard::fromArea(groups[open][i]).id() == test)
                    row = int(i);
            }
        }
    }
    // One list of cards at a time: the whole list, or the open block's.
    LazyRowList* rows = m_cardRows.isEmpty() ? nullptr : m_cardRows.constFirst().data();
    // Goes by row number because the card may not be made yet. A test that is not in the list
    // leaves the focus on the view.
    if (row >= 0 && rows)
        rows->focusRow(row);
}

void TestListView::build()
{
    // An arrow's click leads here through openBlock() while that arrow is still in the column, so
    // the old widgets are removed later, not under their own signal.
    LayoutTools::clear(m_column, LayoutTools::Removal::Later);
    m_blockNames.clear();
    m_cardRows.clear();
    const AllTestListProveder& lists = m_lists;
    const bool loading = m_form == Form::Desktop ? lists.isLoading() : lists.isLoadingMobile();
    const int listType = lists.listType();
    const int courseAccess = lists.courseAccess();
    const TestCardWidget::Form cardForm =
        m_form == Form::Desktop ? TestCardWidget::Form::Desktop : TestCardWidget::Form::Mobile;
    const int windowHeight = window() && window()->height() > 100 ? window()->height() : 720;

    const TestSeriesProveder& series = m_series;
    // The series comes before the lists' own state. Held with its sections no longer loading, the
    // area shows a failure or No Data; held while they still load, it falls through to the loader
    // below.
    if (series.holdsListArea() && !series.sectionsLoading()) {
        if (series.sectionsFailed()) {
            showFailure([&series = m_series] { series.reloadSections(); });
        } else {
            showNoData();
        }
        return;
    }
    if (loading || series.holdsListArea()) {
        m_shows = Shows::Loading;
        auto* loader = new LoaderScreen(this);
        loader->setMinimumHeight(200);
        m_column->addWidget(loader);
        return;
    }
    if (lists.listFailed()) {
        showFailure([&lists = m_lists] { lists.reloadSectionTestList(); });
        return;
    }
    if (listType == 1) {
        const auto& subsections = lists.subsections();
        if (subsections.empty()) {
            showNoData();
            return;
        }
        m_shows = Shows::Blocks;
        const auto& groups = lists.areaMocks();
        // Blocks and groups are matched by position, so a sub-section without a usable name still
        // gets its header, with empty text. An open one whose group is missing or no array gets a
        // header and no cards.
        for (std::size_t i = 0; i < subsections.size(); ++i) {
            const auto& sub = subsections[i];
            const auto name = sub.is_object() ? sub.find("sub_section_name") : sub.end();
            const QString text = sub.is_object() && name != sub.end() && name->is_string()
                                     ? QString::fromStdString(name->get<std::string>())
                                     : QString();
            m_blockNames << text;
            const bool open = int(i) == m_expandedIndex;
            m_column->addWidget(blockHeader(int(i), text, open));
            if (!open || i >= groups.size() || !groups[i].is_array())
                continue;
            // The factory makes cards later, as rows come into view, and areaMocks() may hold
            // other data by then; the captured copy keeps the row numbers matched to the count
            // given here.
            const nlohmann::ordered_json group = groups[i];
            m_column->addWidget(cardRows(int(group.size()), [=, this](int row, QWidget* parent) {
                return new TestCardWidget(TestCard::fromArea(group[std::size_t(row)]), cardForm, listType,
                                          courseAccess, m_flows, parent);
            }));
        }
        m_column->addStretch(1);
        placeRows();
        return;
    }
    if (lists.tests().isEmpty()) {
        m_shows = Shows::Empty;
        if (m_form == Form::Desktop)
            m_column->addWidget(new emptyContaner(windowHeight, this));
        else
            m_column->addWidget(new emptyContaner2(windowHeight, this));
        return;
    }
    m_shows = Shows::Cards;
    // Only the cards in view are made: a list of thousands costs a screenful.
    const QList<SectionTestList> tests = lists.tests();
    // The lambda captures the list by value, which shares the data rather than copying thousands
    // of tests, and keeps tests.at(row) in range if the provider's list changes.
    m_column->addWidget(cardRows(int(tests.size()), [=, this](int row, QWidget* parent) {
        return new TestCardWidget(TestCard::fromTest(tests.at(row)), cardForm, listType, courseAccess, m_flows,
                                  parent);
    }));
    m_column->addStretch(1);
    placeRows();
}

void TestListView::placeRows()
{
    // Lay the column (and the page around it) out now, so the rows made are
    // the ones in view at the list's real size, not at a new widget's default.
    for (QWidget* up = this; up && !up->isWindow(); up = up->parentWidget()) {
        // Runs from the view outwards and takes in the scroll area itself before stopping; a
        // widget without a layout is passed over.
        if (QLayout* layout = up->layout())
            layout->activate();
        if (qobject_cast<QAbstractScrollArea*>(up))
            break;
    }
}
