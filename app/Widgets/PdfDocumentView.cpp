#include "PdfDocumentView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "Api/MediaFetch.h"
#include "Api/WhenDone.h"
#include "BusyIndicator.h"
#include "CardDialog.h"
#include "Kit/AppFont.h"
#include "Kit/ConfirmDialog.h"
#include "Kit/Theme.h"
#include "PdfViewControl.h"
#include "ReaderIcons.h"
#include "engine_app.h"

namespace {

QToolButton* toolButton(ReaderIcons::Kind kind, int size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(ReaderIcons::icon(kind, size, Qt::black));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    return button;
}

} // namespace

PdfDocumentView::PdfDocumentView(Toolbar toolbar, QWidget* parent)
    : QWidget(parent), m_stack(new QStackedLayout), m_busy(new BusyIndicator(this)), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("PdfDocumentView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PdfDocumentView { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_stack);

    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPage);

    m_message->setObjectName(QStringLiteral("documentMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(AppFont::lead());
    m_stack->addWidget(m_message);

    if (toolbar == Toolbar::Floating) {
        m_toolbar = new QWidget(this);
        m_toolbar->setObjectName(QStringLiteral("documentToolbar"));
        m_toolbar->setAttribute(Qt::WA_StyledBackground);
        m_toolbar->setStyleSheet(QStringLiteral("#documentToolbar { background: white; border-radius: %1px; }")
                                     .arg(Theme::kRadiusExam));
        auto* row = new QHBoxLayout(m_toolbar);
        row->setContentsMargins(6, 4, 10, 4);
        row->setSpacing(10);
        auto* back = toolButton(ReaderIcons::Kind::Back, 40, m_toolbar);
        back->setObjectName(QStringLiteral("back"));
        m_caption = new QLabel(m_toolbar);
        m_caption->setObjectName(QStringLiteral("caption"));
        m_caption->setFont(AppFont::poppins(17));
        m_caption->setStyleSheet(QStringLiteral("color: black;"));
        auto* magnifier = toolButton(ReaderIcons::Kind::Search, 26, m_toolbar);
        magnifier->setObjectName(QStringLiteral("search"));
        m_close = toolButton(ReaderIcons::Kind::Close, 26, m_toolbar);
        m_close->setObjectName(QStringLiteral("clear"));
        m_up = toolButton(ReaderIcons::Kind::Up, 26, m_toolbar);
        m_up->setObjectName(QStringLiteral("previous"));
        m_down = toolButton(ReaderIcons::Kind::Down, 26, m_toolbar);
        m_down->setObjectName(QStringLiteral("next"));
        for (QWidget* widget :
             {static_cast<QWidget*>(back), static_cast<QWidget*>(m_caption), static_cast<QWidget*>(magnifier),
              static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_down)})
            row->addWidget(widget);
        connect(back, &QToolButton::clicked, this, &PdfDocumentView::backRequested);
        connect(magnifier, &QToolButton::clicked, this, &PdfDocumentView::openSearchDialog);
        connect(m_close, &QToolButton::clicked, this, &PdfDocumentView::clearSearch);
        connect(m_up, &QToolButton::clicked, this, &PdfDocumentView::previousMatch);
        connect(m_down, &QToolButton::clicked, this, &PdfDocumentView::nextMatch);
        m_toolbar->move(10, 10);
        m_toolbar->raise();
    }
    connect(this, &PdfDocumentView::searchChanged, this, &PdfDocumentView::refreshToolbar);
    refreshToolbar();
}

PdfDocumentView::~PdfDocumentView()
{
    if (m_control)
        m_control->setChangedCallback({});
}

void PdfDocumentView::open(const QString& url, const QString& title)
{
    m_title = title;
    m_failure.clear();
    const quint64 generation = ++m_generation;
    m_stack->setCurrentIndex(0);
    Q_EMIT searchChanged();
    Api::whenDone(this, Api::fetchMedia(this, url), [this, generation](const Api::MediaFile& file) {
        if (generation != m_generation)
            return;
        if (!file.ok) {
            showFailure(
                QStringLiteral("The document could not be downloaded. Check your connection and try again."));
            return;
        }
        if (!m_viewer) {
            m_viewer = engine::createPlatformView(
                QString::fromLatin1(kPdfViewType),
                {{QStringLiteral("control"), QVariant::fromValue(reinterpret_cast<quintptr>(&m_control))}}, this);
            if (!m_viewer || !m_control) {
                showFailure(QStringLiteral("Documents cannot be shown on this installation."));
                return;
            }
            m_control->setChangedCallback([this] { Q_EMIT searchChanged(); });
            m_stack->addWidget(m_viewer);
        }
        if (!m_control->load(file.data)) {
            showFailure(QStringLiteral("This document could not be opened."));
            return;
        }
        m_stack->setCurrentWidget(m_viewer);
        if (m_toolbar)
            m_toolbar->raise();
        Q_EMIT searchChanged();
        Q_EMIT documentSettled();
    });
}

QString PdfDocumentView::caption() const
{
    if (hasMatches())
        return QStringLiteral("%1/%2").arg(m_control->currentMatch()).arg(m_control->matchCount());
    return m_title;
}

bool PdfDocumentView::hasMatches() const
{
    return m_control && m_stack->currentWidget() == m_viewer && m_control->matchCount() > 0;
}

void PdfDocumentView::openSearchDialog()
{
    // Modal, drawn as the app's other cards; only its buttons close it.
    auto* dialog = new CardDialog(window(), false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Search"));
    dialog->setObjectName(QStringLiteral("SearchDialog"));
    auto* content = new QWidget;
    content->setFixedWidth(qMin(360, qMax(240, window()->width() - 48)));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 14);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Search"), content);
    title->setFont(AppFont::headline(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    // One line: Enter searches, as "Yes" does.
    auto* field = new QLineEdit(content);
    field->setObjectName(QStringLiteral("searchField"));
    field->setText(m_searchText);
    field->setFont(AppFont::bodyLarge());
    field->setMinimumHeight(QFontMetrics(field->font()).lineSpacing() + 18);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %3px; "
                                        "background: white; padding: 2px 6px; }"
                                        "QLineEdit:focus { border: 2px solid %2; }")
                             .arg(Theme::css(Theme::kInputBorder), Theme::css(Theme::kPrimary))
                             .arg(Theme::kRadiusSmall));
    const ConfirmDialog::ButtonRow buttons = ConfirmDialog::buttonRow(QStringLiteral("no"), QStringLiteral("yes"),
                                                                      ConfirmDialog::Buttons::DemiBoldBorderless);
    QPushButton* no = buttons.no;
    QPushButton* yes = buttons.yes;
    // Enter belongs to the field (it searches), never to "No".
    for (QPushButton* button : {no, yes})
        button->setAutoDefault(false);
    layout->addWidget(title);
    layout->addWidget(field);
    layout->addLayout(buttons.layout);
    dialog->setCardContent(content);
    connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(field, &QLineEdit::returnPressed, yes, &QPushButton::click);
    connect(yes, &QPushButton::clicked, this, [this, dialog, field] {
        m_searchText = field->text();
        search(m_searchText);
        dialog->accept();
    });
    dialog->open();
    field->setFocus();
}

void PdfDocumentView::search(const QString& text)
{
    m_searchText = text;
    if (m_control)
        m_control->search(text);
    Q_EMIT searchChanged();
}

void PdfDocumentView::clearSearch()
{
    m_searchText.clear();
    if (m_control)
        m_control->clearSearch();
    Q_EMIT searchChanged();
}

void PdfDocumentView::nextMatch()
{
    if (hasMatches())
        m_control->nextMatch();
}

void PdfDocumentView::previousMatch()
{
    if (hasMatches())
        m_control->previousMatch();
}

bool PdfDocumentView::isLoading() const
{
    return m_stack->currentIndex() == 0;
}

QString PdfDocumentView::failure() const
{
    return m_failure;
}

void PdfDocumentView::showFailure(const QString& message)
{
    m_failure = message;
    m_message->setText(message);
    m_stack->setCurrentWidget(m_message);
    if (m_toolbar)
        m_toolbar->raise();
    Q_EMIT searchChanged();
    Q_EMIT documentSettled();
}

void PdfDocumentView::refreshToolbar()
{
    if (!m_toolbar)
        return;
    const bool matches = hasMatches();
    m_caption->setText(caption());
    m_close->setVisible(matches);
    m_up->setVisible(matches);
    m_down->setVisible(matches);
    m_toolbar->adjustSize();
}
