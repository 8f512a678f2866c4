/*
 * Builds the common page frame: a scroll area around a centred card whose column starts with logo,
 * greeting and title, and which subclasses then fill through column(). The constructor sets
 * neither the card's width nor the column's margins; those come from applyWidthRules, which runs
 * on each resize and when a subclass changes the narrow margin. The form given at construction
 * picks the colours, logo size and width rules. Escape on the mobile form pops the page from the
 * navigator.
 */
#include "AccountPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "State/Navigator.h"

namespace {

const char* const kLogo = "assets/images/logo4.png";
// The desktop card's distance from the window's sides below 900.
constexpr int kCardMargin = 24;

} // namespace

AccountPage::AccountPage(Navigator* navigator, AccountForm form, const QString& title, QWidget* parent)
    : QWidget(parent), m_navigator(navigator), m_form(form), m_scroll(new QScrollArea(this)), m_card(new QWidget),
      m_outer(nullptr), m_column(nullptr), m_logo(new QLabel)
{
    const QColor background = isDesktopForm() ? Theme::kSurfacePale : Theme::kHomeBackground;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll);
    // The content follows the viewport's size: it may grow taller and scroll, but its width has to
    // fit because the horizontal bar is off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_scroll->viewport()->palette();
    palette.setColor(QPalette::Window, background);
    m_scroll->viewport()->setPalette(palette);
    m_scroll->viewport()->setAutoFillBackground(true);

    auto* viewport = new QWidget;
    viewport->setObjectName(QStringLiteral("viewport"));
    // The selector keeps the rule to this widget, which lets the colour painted by the scroll
    // area's viewport show through.
    viewport->setStyleSheet(QStringLiteral("#viewport { background: transparent; }"));
    m_outer = new QVBoxLayout(viewport);
    m_outer->setContentsMargins(0, 24, 0, 24);
    m_outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The card takes the width its rule allows and the spare space goes around it.
    row->addWidget(m_card, 1000);
    row->addStretch(1);
    // m_card has no parent until the row joins this layout, which hands it to the content widget.
    m_outer->addLayout(row);
    m_outer->addStretch(1);
    m_scroll->setWidget(viewport);

    m_card->setObjectName(QStringLiteral("card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    if (isDesktopForm())
        m_card->setStyleSheet(
            QStringLiteral("#card { background: white; border-radius: %1px; }").arg(Theme::kRadiusPanel));
    m_column = new QVBoxLayout(m_card);
    m_column->setSpacing(14);

    const QPixmap logo = AssetImage::pixmap(QString::fromLatin1(kLogo));
    if (!logo.isNull())
        m_logo->setPixmap(logo);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setScaledContents(false);
    setLogoWidth(isDesktopForm() ? 200 : 150);
    m_column->addWidget(m_logo);

    auto* greeting = new QLabel(QStringLiteral("Welcome to Vantrel"));
    greeting->setObjectName(QStringLiteral("greeting"));
    greeting->setAlignment(Qt::AlignCenter);
    // The first arg() fills %1, the colour, and the second %2, the size, whatever their order in
    // the text.
    greeting->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                                .arg(Theme::css(Theme::kTextGreeting))
                                .arg(AppFont::kTitlePx));
    m_column->addWidget(greeting);

    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: 28px; font-weight: 700; color: %1;")
                               .arg(Theme::css(Theme::kPrimary)));
    m_column->addWidget(heading);
    m_column->addSpacing(6);
}

AccountPage::~AccountPage() = default;

void AccountPage::setNarrowMargin(int margin)
{
    m_narrowMargin = margin;
    applyWidthRules(width());
}

void AccountPage::setLogoWidth(int width)
{
    // Scaling starts from the asset, not from the label's current pixmap, so a subclass can change
    // the width again without blurring the logo.
    const QPixmap logo = AssetImage::pixmap(QString::fromLatin1(kLogo));
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaledToWidth(width, Qt::SmoothTransformation));
}

void AccountPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidthRules(event->size().width());
}

void AccountPage::applyWidthRules(int width)
{
    if (isDesktopForm()) {
        // Below 900 the card takes the width less a margin on each side, so
        // it never runs edge to edge.
        const int margin = width >= 900 ? 0 : kCardMargin;
        m_outer->setContentsMargins(margin, 24, margin, 24);
        // A window 800 wide allows a card of 752 between margins of 24; at 900 the limit drops to
        // 450 and the row's stretches share the rest.
        m_card->setMaximumWidth(width >= 900 ? width / 2 : width - 2 * margin);
        const int side = width > 600 ? 50 : 20;
        m_column->setContentsMargins(side, 32, side, 32);
    } else {
        m_card->setMaximumWidth(width);
        // With a narrow margin of 10, a screen 400 wide gets 26 on each side and one 700 wide gets
        // 166.
        const int side = (width > 600 ? 150 : m_narrowMargin) + 16;
        m_column->setContentsMargins(side, 16, side, 16);
    }
}

void AccountPage::keyPressEvent(QKeyEvent* event)
{
    // The mobile form consumes Escape even when there is no navigator to pop.
    if (!isDesktopForm() && event->key() == Qt::Key_Escape) {
        if (Navigator* navigator = this->navigator())
            navigator->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}
