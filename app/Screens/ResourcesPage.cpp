/*
 * Lists the downloads in one of two looks, chosen once at construction: rows of tiles on a pale
 * rounded ground for the desktop, a single column of cards otherwise. Changes of the controller,
 * the filter and the page's width all end in rebuild(), which empties the items layout and fills
 * it with a loader, a failure panel, an empty notice or a lazy list. A tap on a card asks the
 * controller to open that resource, and a message tells when it could not. The header stands
 * outside the rebuilt part, so the filter text outlasts a rebuild.
 */
#include "ResourcesPage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Provider/MenueProveder.h"
#include "Provider/ResourcesController.h"
#include "State/Navigator.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReadingListKit.h"

using ReadingListKit::FilterHeader;
using ReadingListKit::ReadingCard;

// The initialiser of m_header reads m_desktop, so m_desktop must stay declared before it in the
// class: members are initialised in the order of declaration. The navigator may be null.
ResourcesPage::ResourcesPage(ResourcesController& resources, MenueProveder& menu, Navigator* navigator,
                             QWidget* parent)
    : QWidget(parent), m_resources(resources), m_menu(menu), m_navigator(navigator),
      m_desktop(Constant::isDesktop()),
      m_header(new FilterHeader(QStringLiteral("Downloads"),
                                m_desktop ? FilterHeader::Form::Desktop : FilterHeader::Form::Mobile, 22, this)),
      m_scroll(new QScrollArea(this)), m_items(new QWidget), m_itemsLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("ResourcesPage"));
    // A QWidget subclass draws a style sheet background only with this attribute; the mobile look
    // relies on it, as paintEvent() paints nothing there.
    setAttribute(Qt::WA_StyledBackground);
    if (!m_desktop)
        setStyleSheet(QStringLiteral("#ResourcesPage { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_desktop ? 28 : 12, m_desktop ? 24 : 12, m_desktop ? 28 : 12, 12);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(10);
    m_items->setLayout(m_itemsLayout);
    m_scroll->setWidget(m_items);
    layout->addWidget(m_scroll, 1);

    // On the desktop, back switches the shell to another screen by name; on mobile it pops this
    // page, or does nothing without a navigator.
    connect(m_header, &FilterHeader::backRequested, this, [this] {
        if (m_desktop)
            m_menu.updateScreen(QStringLiteral("NewLecture"));
        else if (m_navigator)
            m_navigator->pop();
    });
    connect(m_header, &FilterHeader::filterChanged, this, &ResourcesPage::rebuild);
    connect(&m_resources, &ChangeNotifier::changed, this, &ResourcesPage::rebuild);
    rebuild();
}

ResourcesPage::~ResourcesPage() = default;

void ResourcesPage::rebuild()
{
    if (!m_desktop)
        m_header->setTitlePixels(window()->width() > 600 ? 25 : 16);
    // Every widget of the last build goes, the tiles included (a rebuild may
    // come from inside a tap on one of them).
    LayoutTools::clear(m_itemsLayout, LayoutTools::Removal::LaterDetached);
    // The list went with the cleared layout. Resetting the pointer here makes shownCount() give 0
    // on the paths below that return without making a new one.
    m_rows = nullptr;
    const int windowWidth = window()->width();
    const int windowHeight = window()->height();
    // Noted before the early returns, so that resizeEvent() does not rebuild again for a width
    // already handled, whichever content was chosen.
    m_builtWidth = width();
    m_itemsLayout->addSpacing(m_desktop ? 50 : windowHeight / 100);
    QList<StudyMaterialsModel::ResourcesListModel> shown;
    for (const auto& resource : m_resources.resources()) {
        if (StudyMaterialsModel::matchesFilter(resource.title, m_header->filterText()))
            shown.append(resource);
    }
    // Neither a load on its way nor a failed one is an empty list.
    if (m_resources.loading() && shown.isEmpty()) {
        m_itemsLayout->addWidget(new LoaderScreen(m_items));
        m_itemsLayout->addStretch(1);
        return;
    }
    // As with the loader, this needs an empty result: while some resource matches the filter, the
    // list stays up through a reload or its failure.
    if (m_resources.loadFailed() && shown.isEmpty()) {
        m_itemsLayout->addWidget(new LoadFailurePanel(
            QStringLiteral("The downloads could not be loaded."),
            [&resources = m_resources] { resources.loadResources(); }, {}, m_items));
        m_itemsLayout->addStretch(1);
        return;
    }
    if (shown.isEmpty()) {
        if (m_desktop)
            m_itemsLayout->addWidget(new emptyContaner(windowHeight, m_items));
        else
            m_itemsLayout->addWidget(new emptyContaner2(windowHeight, m_items));
        m_itemsLayout->addStretch(1);
        return;
    }
    // The row builders and tap handlers outlive this call, so they capture these two lambdas, the
    // matching resources and the grid numbers by value. Row indices thus refer to the copied list,
    // even if the controller's own list changes before a row is made.
    const auto open = [this](const StudyMaterialsModel::ResourcesListModel& resource) {
        if (!m_resources.openResource(resource))
            Messenger::show(QStringLiteral("This file could not be opened."));
    };
    const auto card = [this, open](const StudyMaterialsModel::ResourcesListModel& resource, QWidget* parent) {
        auto* made = new ReadingCard(QStringLiteral("assets/images/documentclean.png"),
                                     resource.title.value_or(QString()), ReaderIcons::Kind::Download, parent);
        connect(made, &ReadingCard::tapped, this, [open, resource] { open(resource); });
        return made;
    };
    // Only the rows in view are made.
    m_rows = new LazyRowList(m_items);
    m_rows->setSpacing(10);
    m_itemsLayout->addWidget(m_rows);
    m_itemsLayout->addStretch(1);
    if (!m_desktop) {
        m_rows->setRows(
            int(shown.size()), [shown, card](int i, QWidget* parent) { return card(shown.at(i), parent); }, 70);
        // Lays the items out now instead of waiting for the event loop to do it; the desktop path
        // ends the same way.
        m_itemsLayout->activate();
        return;
    }
    // The column count and aspect come from the window's width, while the tile size below comes
    // from the page's own.
    const ReadingListKit::Grid grid = ReadingListKit::downloadsGrid(windowWidth);
    // From the page's own width (less its margins and room for the scroll
    // bar): the list's viewport is not laid out yet on the first build.
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The 56 is the page's left and right margins of 28. For a page 1000 wide, a scroll bar of 16
    // and 3 columns, 928 is available; less two gaps of 10 and divided by 3, a tile is 302 wide.
    // An aspect of 2 then makes it 151 high. The lower bounds keep a very narrow page from giving
    // zero or negative sizes.
    const int available = std::max(1, width() - 56 - scrollBar);
    const int tileWidth = std::max(1, (available - 10 * (grid.columns - 1)) / grid.columns);
    const int tileHeight = std::max(64, int(tileWidth / grid.aspect));
    const int columns = grid.columns;
    // Rounds up, so a part-filled last row counts: 10 resources in 3 columns need 4 rows, the last
    // with one tile and two blank places.
    const int rowCount = int((shown.size() + columns - 1) / columns);
    m_rows->setRows(
        rowCount,
        [shown, card, columns, tileHeight](int rowIndex, QWidget* parent) {
            auto* row = new QWidget(parent);
            row->setFixedHeight(tileHeight);
            auto* tiles = new QHBoxLayout(row);
            tiles->setContentsMargins(0, 0, 0, 0);
            tiles->setSpacing(10);
            // Every column takes the same share whatever its tile's text, and an
            // empty place of the last row holds its share too.
            for (int column = 0; column < columns; ++column) {
                const int i = rowIndex * columns + column;
                QWidget* tile = i < shown.size() ? card(shown.at(i), row) : new QWidget(row);
                tile->setSizePolicy(QSizePolicy::Ignored, tile->sizePolicy().verticalPolicy());
                tiles->addWidget(tile, 1);
            }
            return row;
        },
        tileHeight);
    m_itemsLayout->activate();
}

// Counts cards rather than rows, so a desktop row adds as many as it has tiles, and its blank
// places add nothing.
int ResourcesPage::shownCount() const
{
    return m_rows ? int(m_rows->findChildren<ReadingCard*>().size()) : 0;
}

// Only a new width rebuilds, since the columns and tile sizes derive from widths; a change of
// height alone keeps the rows.
void ResourcesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != m_builtWidth)
        rebuild();
}

void ResourcesPage::paintEvent(QPaintEvent*)
{
    if (!m_desktop)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kSurfacePale);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}
