/*
 * Shows the study materials as a filtered list of cards and opens the tapped one's document on
 * another page. A stacked layout switches between a busy page and a scroll area. Changes in the
 * materials provider and in the header's filter both end in refresh(), which rebuilds the scroll
 * area's content from the provider's current state. The page holds the two providers by reference,
 * so they must outlive it.
 */
#include "StudyMateralsPage.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "LayoutTools.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReadingListKit.h"

using ReadingListKit::FilterHeader;
using ReadingListKit::ReadingCard;

StudyMateralsPage::StudyMateralsPage(StudyMateralsProveder& materials, HomeScreenProvider& home,
                                     Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_materials(materials), m_home(home), m_navigator(navigator),
      m_header(new FilterHeader(QStringLiteral("Study Materials"), FilterHeader::Form::Mobile, 18, this)),
      m_stack(new QStackedLayout), m_busy(new BusyIndicator(this)), m_scroll(new QScrollArea(this)),
      m_items(new QWidget), m_itemsLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("StudyMateralsPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#StudyMateralsPage { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_header);
    layout->addLayout(m_stack, 1);
    // Has to be added to the stack first: refresh() selects the busy page by index 0.
    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPage);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(10);
    m_items->setLayout(m_itemsLayout);
    // Hands m_items, created without a parent, to the scroll area, which owns it from here on.
    m_scroll->setWidget(m_items);
    m_stack->addWidget(m_scroll);

    connect(m_header, &FilterHeader::backRequested, this, [navigator] {
        // The page can run without a navigator; the back button then does nothing.
        if (navigator)
            navigator->pop();
    });
    connect(m_header, &FilterHeader::filterChanged, this, &StudyMateralsPage::refresh);
    connect(&m_materials, &ChangeNotifier::changed, this, &StudyMateralsPage::refresh);
    // Shows whatever the provider holds right now. No load is started here; the page asks for one
    // only through the failure panel's retry.
    refresh();
}

StudyMateralsPage::~StudyMateralsPage() = default;

void StudyMateralsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Judged by the top-level window, not by this page: 601 px gives the 25 px title, 600 px still
    // gives 18.
    m_header->setTitlePixels(window()->width() > 600 ? 25 : 18);
}

QWidget* StudyMateralsPage::cardRows(const QList<StudyMaterialsModel::Data>& shown)
{
    // A list of thousands costs what a screenful costs: only the cards in
    // view (and a screen's worth either side) are made.
    auto* rows = new LazyRowList(m_items);
    rows->setObjectName(QStringLiteral("materialRows"));
    rows->setSpacing(m_itemsLayout->spacing());
    rows->setRows(
        int(shown.size()),
        [this, shown](int index, QWidget* parent) {
            const StudyMaterialsModel::Data& material = shown.at(index);
            auto* card = new ReadingCard(QStringLiteral("assets/images/book5.png"),
                                         material.name.value_or(QString()), ReaderIcons::Kind::Forward, parent);
            // Takes its own copy of the material, so the tap does not depend on the list the card
            // was made from.
            connect(card, &ReadingCard::tapped, this, [&home = m_home, navigator = m_navigator, material] {
                // Runs before the address is checked, so a tap on a material without a document is
                // recorded too. A missing id is passed on as an invalid QVariant.
                home.recordActivityDetails(material.id ? QVariant(*material.id) : QVariant(),
                                           QStringLiteral("notes"));
                const auto address = StudyMaterialsModel::mediaAddress(material.materials);
                if (!address) {
                    Messenger::show(QStringLiteral("This material has no document to open."));
                    return;
                }
                if (navigator)
                    navigator->push(Routes::PDFViewPage,
                                    Routes::PdfArguments{*address, material.name.value_or(QString())});
            });
            return card;
        },
        80);
    return rows;
}

void StudyMateralsPage::refresh()
{
    // While loading, the old cards stay in the layout behind the busy page; they are replaced on
    // the first refresh after it.
    if (m_materials.loading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    LayoutTools::clear(m_itemsLayout);
    // One hundredth of the window's height, so 8 px for a window 800 px high.
    m_itemsLayout->addSpacing(window()->height() / 100);
    QList<StudyMaterialsModel::Data> shown;
    for (const auto& material : m_materials.materials()) {
        if (StudyMaterialsModel::matchesFilter(material.name, m_header->filterText()))
            shown.append(material);
    }
    // The failure panel needs an empty result as well as a failed load: materials still held by
    // the provider and matching the filter stay on show after a failure.
    if (shown.isEmpty() && m_materials.loadFailed())
        m_itemsLayout->addWidget(new LoadFailurePanel(
            QStringLiteral("The study materials could not be loaded."),
            [&materials = m_materials] { materials.loadStudyMaterals(); }, {}, m_items));
    else if (shown.isEmpty())
        m_itemsLayout->addWidget(new emptyContaner(window()->height(), m_items));
    else
        m_itemsLayout->addWidget(cardRows(shown));
    // Takes up the spare height, so a short list stays at the top.
    m_itemsLayout->addStretch(1);
    m_stack->setCurrentWidget(m_scroll);
}
