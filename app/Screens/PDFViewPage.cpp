/*
 * Lays a white app bar over a PDF view and keeps the bar in step with that view's search. Clicks
 * on the magnifier, clear and arrow buttons go straight to slots of the document view. The view
 * reports back through searchChanged, on which refreshBar rereads its caption and match state, so
 * the page keeps no copy of the search. A resize runs the same refresh, because the caption's size
 * depends on the window.
 */
#include "PDFViewPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "State/Navigator.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/PdfDocumentView.h"
#include "Widgets/ReaderIcons.h"

namespace {

QToolButton* barButton(ReaderIcons::Kind kind, int size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(ReaderIcons::icon(kind, size, Qt::black));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; }"));
    return button;
}

} // namespace

PDFViewPage::PDFViewPage(Navigator* navigator, const QString& url, const QString& title, QWidget* parent)
    : QWidget(parent), m_navigator(navigator), m_url(url), m_title(title),
      m_document(new PdfDocumentView(PdfDocumentView::Toolbar::None, this)),
      m_caption(new ElidedLabel(QString(), this)), m_close(barButton(ReaderIcons::Kind::Close, 24, this)),
      m_up(barButton(ReaderIcons::Kind::Up, 24, this)), m_down(barButton(ReaderIcons::Kind::Down, 24, this))
{
    // A plain QWidget subclass paints a style sheet background only with WA_StyledBackground set.
    // The object name in the selector keeps the white fill from spreading to the child widgets.
    setObjectName(QStringLiteral("PDFViewPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PDFViewPage { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#appBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(Theme::css(Theme::kAppBarBorder)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    auto* back = barButton(ReaderIcons::Kind::Back, 30, bar);
    back->setObjectName(QStringLiteral("back"));
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setStyleSheet(QStringLiteral("color: black;"));
    auto* magnifier = barButton(ReaderIcons::Kind::Search, 24, bar);
    magnifier->setObjectName(QStringLiteral("search"));
    m_close->setObjectName(QStringLiteral("clear"));
    m_up->setObjectName(QStringLiteral("previous"));
    m_down->setObjectName(QStringLiteral("next"));
    row->addWidget(back);
    // The stretch of 1 gives the caption all spare width, so the buttons sit at the right edge and
    // hiding three of them leaves more room for the title.
    row->addWidget(m_caption, 1);
    for (QToolButton* button : {magnifier, m_close, m_up, m_down})
        row->addWidget(button);
    layout->addWidget(bar);
    layout->addWidget(m_document, 1);

    // The pointer is captured by value and tested at the click: without a navigator the arrow does
    // nothing, and a navigator passed in must outlive the page.
    connect(back, &QToolButton::clicked, this, [navigator] {
        if (navigator)
            navigator->pop();
    });
    connect(magnifier, &QToolButton::clicked, m_document, &PdfDocumentView::openSearchDialog);
    connect(m_close, &QToolButton::clicked, m_document, &PdfDocumentView::clearSearch);
    connect(m_up, &QToolButton::clicked, m_document, &PdfDocumentView::previousMatch);
    connect(m_down, &QToolButton::clicked, m_document, &PdfDocumentView::nextMatch);
    // Connected before open(), so a searchChanged sent while the document opens already reaches
    // the bar. The direct refreshBar() after it sets the first caption and button state without
    // waiting for a signal.
    connect(m_document, &PdfDocumentView::searchChanged, this, &PDFViewPage::refreshBar);
    m_document->open(url, title);
    refreshBar();
}

PDFViewPage::~PDFViewPage() = default;

void PDFViewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshBar();
}

void PDFViewPage::refreshBar()
{
    // Measures the top-level window, not this page, and the bound is exclusive: 600 gives size 18,
    // 601 gives 25.
    m_caption->setFont(AppFont::poppins(window()->width() > 600 ? 25 : 18, QFont::Bold));
    // A long title ends in an ellipsis rather than being cut mid-letter.
    m_caption->setFullText(m_document->caption());
    const bool matches = m_document->hasMatches();
    m_close->setVisible(matches);
    m_up->setVisible(matches);
    m_down->setVisible(matches);
}
