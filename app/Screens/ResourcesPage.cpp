#include "ResourcesPage.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "Constant.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "ResourcesController.h"
#include "StateRegistry.h"
#include "Theme.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/ReadingListKit.h"

using ReadingListKit::FilterHeader;
using ReadingListKit::ReadingCard;

ResourcesPage::ResourcesPage(QWidget* parent)
    : QWidget(parent), m_resources(state<ResourcesController>()), m_desktop(Constant::isDesktop()),
      m_header(new FilterHeader(QStringLiteral("Downloads"),
                                m_desktop ? FilterHeader::Form::Desktop : FilterHeader::Form::Mobile, 22, this)),
      m_scroll(new QScrollArea(this)), m_items(new QWidget), m_itemsLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("ResourcesPage"));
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

    connect(m_header, &FilterHeader::backRequested, this, [this] {
        if (m_desktop)
            state<MenueProveder>().updateScreen(QStringLiteral("NewLecture"));
        else if (Navigator* navigator = Navigator::instance())
            navigator->pop();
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
    while (QLayoutItem* item = m_itemsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int windowWidth = window()->width();
    const int windowHeight = window()->height();
    m_builtWidth = width();
    m_itemsLayout->addSpacing(m_desktop ? 50 : windowHeight / 100);
    QList<StudyMaterialsModel::ResourcesListModel> shown;
    for (const auto& resource : m_resources.resources()) {
        if (StudyMaterialsModel::matchesFilter(resource.title, m_header->filterText()))
            shown.append(resource);
    }
    if (shown.isEmpty()) {
        if (m_desktop)
            m_itemsLayout->addWidget(new emptyContaner(windowHeight, m_items));
        else
            m_itemsLayout->addWidget(new emptyContaner2(windowHeight, m_items));
        m_itemsLayout->addStretch(1);
        return;
    }
    const auto open = [this](const StudyMaterialsModel::ResourcesListModel& resource) {
        if (!m_resources.openResource(resource))
            Messenger::show(QStringLiteral("This file could not be opened."));
    };
    if (!m_desktop) {
        for (const auto& resource : shown) {
            auto* card = new ReadingCard(QStringLiteral("assets/images/documentclean.png"),
                                         resource.title.value_or(QString()), ReaderIcons::Kind::Download, m_items);
            connect(card, &ReadingCard::tapped, this, [open, resource] { open(resource); });
            m_itemsLayout->addWidget(card);
        }
        m_itemsLayout->addStretch(1);
        return;
    }
    const ReadingListKit::Grid grid = ReadingListKit::downloadsGrid(windowWidth);
    auto* gridLayout = new QGridLayout;
    gridLayout->setSpacing(10);
    // From the page's own width (less its margins and room for the scroll
    // bar): the list's viewport is not laid out yet on the first build.
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int available = std::max(1, width() - 56 - scrollBar);
    const int tileWidth = std::max(1, (available - 10 * (grid.columns - 1)) / grid.columns);
    const int tileHeight = std::max(64, int(tileWidth / grid.aspect));
    for (int i = 0; i < shown.size(); ++i) {
        const auto resource = shown.at(i);
        auto* tile = new ReadingCard(QStringLiteral("assets/images/documentclean.png"),
                                     resource.title.value_or(QString()), ReaderIcons::Kind::Download, m_items);
        tile->setFixedHeight(tileHeight);
        connect(tile, &ReadingCard::tapped, this, [open, resource] { open(resource); });
        gridLayout->addWidget(tile, i / grid.columns, i % grid.columns);
    }
    for (int column = 0; column < grid.columns; ++column)
        gridLayout->setColumnStretch(column, 1);
    m_itemsLayout->addLayout(gridLayout);
    m_itemsLayout->addStretch(1);
}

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
    painter.setBrush(QColor(0xF4, 0xF6, 0xFA));
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}
