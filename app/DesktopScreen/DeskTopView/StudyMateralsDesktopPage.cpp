/*
 * Shows one of three stacked pages: a spinner, a note's document, or the filtered list of cards.
 * refresh picks the page from the provider's state and runs on each change signal; taps on cards
 * and the document's back arrow only tell the provider, and leave the switch to refresh.
 * rebuildCards works out the columns and gives LazyRowList a function that makes one line of cards
 * at a time. m_keysOpener carries the keyboard focus from a card into its note and back, and
 * m_shownUrl keeps a repeated signal from opening the same document again.
 */
#include "StudyMateralsDesktopPage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

#include "BusyIndicator.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Provider/MenueProveder.h"
#include "Provider/StudyMateralsProveder.h"
#include "State/Navigator.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PdfDocumentView.h"
#include "Widgets/ReadingListKit.h"

using ReadingListKit::FilterHeader;
using ReadingListKit::ReadingCard;

StudyMateralsDesktopPage::StudyMateralsDesktopPage(StudyMateralsProveder& materials, MenueProveder& menu,
                                                   QWidget* parent)
    : QWidget(parent), m_materials(materials), m_menu(menu), m_stack(new QStackedLayout),
      m_busy(new BusyIndicator(this)), m_document(new PdfDocumentView(PdfDocumentView::Toolbar::Floating, this)),
      m_listScroll(new QScrollArea(this)),
      m_header(new FilterHeader(QStringLiteral("Notes"), FilterHeader::Form::Desktop, 22, this)),
      m_cards(new QWidget), m_cardRows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("StudyMateralsDesktopPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(m_stack);

    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    // The spinner page has to be added first, because refresh selects it by index 0; the other two
    // pages are selected by pointer.
    m_stack->addWidget(busyPage);
    m_stack->addWidget(m_document);

    m_listScroll->setObjectName(QStringLiteral("notesList"));
    m_listScroll->setFrameShape(QFrame::NoFrame);
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listScroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(0);
    column->addWidget(m_header);
    m_cardRows->setContentsMargins(0, 0, 0, 0);
    m_cardRows->setSpacing(15);
    // The cards widget and its layout are made without parents; this call and the addWidget below
    // give them their owners.
    m_cards->setLayout(m_cardRows);
    column->addWidget(m_cards);
    column->addStretch(1);
    m_listScroll->setWidget(content);
    m_stack->addWidget(m_listScroll);

    connect(m_header, &FilterHeader::backRequested, this,
            [&menu = m_menu] { menu.updateScreen(QStringLiteral("NewLecture")); });
    // A filter change needs new cards but no change of page, so it goes past refresh.
    connect(m_header, &FilterHeader::filterChanged, this, &StudyMateralsDesktopPage::rebuildCards);
    connect(m_document, &PdfDocumentView::backRequested, this, [this] { m_materials.closeDocument(); });
    connect(&m_materials, &ChangeNotifier::changed, this, &StudyMateralsDesktopPage::refresh);
    refresh();
}

StudyMateralsDesktopPage::~StudyMateralsDesktopPage() = default;

void StudyMateralsDesktopPage::refresh()
{
    // Loading comes before an open note or the list. The early return leaves m_keysOpener and
    // m_shownUrl as they are, so both outlast the spinner.
    if (m_materials.loading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Read before the stack changes page, since hiding the page that has the focus moves it
    // elsewhere.
    QWidget* focus = QApplication::focusWidget();
    if (m_materials.pdfOpen()) {
        // A note opened by the keys: its back arrow takes them, ringed. The
        // page holds them while the list hides, so that they do not run on
        // to the next control of the window.
        const bool keysOnList = m_keysOpener && m_listScroll->isAncestorOf(focus);
        // Forgets the card if the focus has left the list by the time the note opens. With the
        // document already current the card is kept, because on later signals the focus is rightly
        // no longer on the list.
        if (!keysOnList && m_stack->currentWidget() != m_document)
            m_keysOpener.reset();
        if (keysOnList)
            setFocus(Qt::OtherFocusReason);
        // The provider can signal again while a note is open; only a different address loads, so
        // the reader keeps the document as it stands.
        if (m_shownUrl != m_materials.pdfUrl()) {
            m_shownUrl = m_materials.pdfUrl();
            m_document->open(m_materials.pdfUrl(), m_materials.pdfTitle());
        }
        m_stack->setCurrentWidget(m_document);
        // The arrow is found by its object name "back". If there is none, the focus stays on the
        // page itself.
        if (auto* back = m_document->findChild<QWidget*>(QStringLiteral("back")); keysOnList && back)
            back->setFocus(Qt::TabFocusReason);
        return;
    }
    // Back from a note by the keys: the card that opened it has them again.
    const std::optional<int> opener = std::exchange(m_keysOpener, std::nullopt);
    // The opener was taken out above, so it serves for one return only. The focus goes back to the
    // card only if it is still inside the document, not if the user has moved it elsewhere.
    const bool keysOnDocument = opener && m_document->isAncestorOf(focus);
    if (keysOnDocument)
        setFocus(Qt::OtherFocusReason);
    // Forgetting the address lets the same note load again when it is next opened.
    m_shownUrl.clear();
    // The order matters: the cards are built, the list is made current, and only then can
    // focusCard find a visible card.
    rebuildCards();
    m_stack->setCurrentWidget(m_listScroll);
    if (keysOnDocument)
        focusCard(*opener);
}

void StudyMateralsDesktopPage::focusCard(int index)
{
    // The list was just made: shown now, rather than once the event loop
    // runs, so that its card can take the focus.
    if (!m_rows || !isVisible())
        return;
    // m_rows is null when the last rebuild ended in the failure panel or the empty state, hence
    // the test above.
    m_rows->show();
    const int line = index / m_perRow;
    if (!m_rows->focusRow(line))
        return;
    // The line's first card has the focus; the one at index stands beside it.
    QWidget* first = QApplication::focusWidget();
    // This relies on each card being a direct child of its line widget, made from left to right,
    // so that the order of children is the order on screen.
    QWidget* lineWidget = first ? first->parentWidget() : nullptr;
    const QList<ReadingCard*> cards =
        lineWidget ? lineWidget->findChildren<ReadingCard*>(Qt::FindDirectChildrenOnly) : QList<ReadingCard*>();
    const int at = index % m_perRow;
    if (at < cards.size() && cards.at(at) != first)
        cards.at(at)->setFocus(Qt::TabFocusReason);
}

// Makes the list anew from the provider's materials and the filter text. It ends in a failure
// panel, the empty state or lazy lines of cards, and sets m_rows and m_perRow, which focusCard
// needs, only in the last case.
void StudyMateralsDesktopPage::rebuildCards()
{
    LayoutTools::clear(m_cardRows);
    const int windowWidth = window()->width();
    // Remembered so that resizeEvent rebuilds only when the width differs from the one used here.
    m_builtWidth = width();
    m_cardRows->addSpacing(window()->height() / 100);
    QList<StudyMaterialsModel::Data> shown;
    for (const auto& material : m_materials.materials()) {
        if (StudyMaterialsModel::matchesFilter(material.name, m_header->filterText()))
            shown.append(material);
    }
    // The failure panel appears only when there is nothing to show: materials that are present and
    // match the filter are still listed after a failed load.
    if (shown.isEmpty() && m_materials.loadFailed()) {
        m_cardRows->addWidget(new LoadFailurePanel(
            QStringLiteral("The notes could not be loaded."),
            [&materials = m_materials] { materials.loadStudyMaterals(); }, {}, m_cards));
        return;
    }
    if (shown.isEmpty()) {
        m_cardRows->addWidget(new emptyContaner(window()->height(), m_cards));
        return;
    }
    // From the page's own width: the list's viewport is not laid out yet
    // when the list comes back from the spinner. Page and list margins, and
    // room for the list's scroll bar.
    const int scrollBar = m_listScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // 24 is the page's margins of 12 on both sides and 32 the list's of 16. A page 1000 wide with
    // a scroll bar of 16 leaves 928.
    const int available = std::max(1, width() - 24 - 32 - scrollBar);
    const int cardWidth = std::min(available, ReadingListKit::noteCardWidth(windowWidth));
    // With 928 available and cards 300 wide, 3 fit on a line, and the gap below is (928 - 900) / 2
    // = 14. The inner limit of 1 guards the division against a card width of zero.
    const int perRow = std::max(1, available / std::max(1, cardWidth));
    // The cards stand in columns across the width: a short last line (or a
    // filter that leaves few cards) fills its columns from the start, with
    // no column left empty between cards.
    const int gap = perRow > 1 ? (available - perRow * cardWidth) / (perRow - 1) : 0;
    // Only the lines of cards in view are made.
    const int lines = int((shown.size() + perRow - 1) / perRow);
    auto* rows = new LazyRowList(m_cards);
    m_rows = rows;
    m_perRow = perRow;
    rows->setSpacing(m_cardRows->spacing());
    m_cardRows->addWidget(rows);
    // The line count above rounds up: 7 cards at 3 per line make 3 lines. The function is called
    // after this method's locals are gone, so it holds copies of the filtered list and the
    // measures, and its indexes stay valid if the provider's list changes.
    rows->setRows(
        lines,
        [this, shown, perRow, cardWidth, gap](int line, QWidget* parent) {
            auto* lineWidget = new QWidget(parent);
            auto* row = new QHBoxLayout(lineWidget);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(gap);
            const int first = line * perRow;
            const int last = std::min(int(shown.size()), first + perRow);
            for (int i = first; i < last; ++i) {
                const StudyMaterialsModel::Data material = shown.at(i);
                auto* card =
                    new ReadingCard(QStringLiteral("assets/images/book5.png"), material.name.value_or(QString()),
                                    ReaderIcons::Kind::Forward, lineWidget);
                card->setFixedWidth(cardWidth);
                connect(card, &ReadingCard::tapped, this, [this, material, card, i] {
                    // Set before openDocument, so that a refresh running inside that call already
                    // finds it. Only a card showing the focus ring counts as opened by the keys; a
                    // refusal to open clears it again.
                    m_keysOpener = FocusRing::isOn(card) ? std::optional<int>(i) : std::nullopt;
                    if (!m_materials.openDocument(material)) {
                        m_keysOpener.reset();
                        Messenger::show(QStringLiteral("This material has no document to open."));
                    }
                });
                row->addWidget(card);
            }
            // Takes up the rest of a short line, and the pixels lost in the gap's division, so
            // that cards keep to their columns.
            row->addStretch(1);
            return lineWidget;
        },
        80);
    // Lays out the column at once rather than when the event loop runs, as refresh may go straight
    // on to focusCard.
    m_cardRows->activate();
}

void StudyMateralsDesktopPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Column count and gap depend on the width, so a change of height alone rebuilds nothing.
    // While another page is showing nothing is done either, because refresh rebuilds the cards on
    // the way back to the list.
    if (m_stack->currentWidget() == m_listScroll && width() != m_builtWidth)
        rebuildCards();
}

void StudyMateralsDesktopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kSurfacePale);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}
