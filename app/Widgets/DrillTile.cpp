#include "DrillTile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"

namespace {

// The asset, or a painted stand-in of the same size when the file is missing.
QPixmap tilePicture(const QString& asset, const QString& title, int size)
{
    const QPixmap image = AssetImage::pixmap(asset);
    if (!image.isNull())
        return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap drawn(size, size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kHomeBackground);
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    painter.setPen(Theme::kPrimary);
    painter.setFont(AppFont::poppins(size / 3, QFont::Bold));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, title.left(1));
    return drawn;
}

} // namespace

DrillTile::DrillTile(Form form, const QString& picture, const QString& title, const QString& subtitle,
                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_form(form), m_picture(picture), m_onTap(std::move(onTap)), m_image(new QLabel),
      m_spinner(new BusyIndicator(nullptr, form == Form::Desktop ? 24 : 14))
{
    setObjectName(QStringLiteral("drillTile"));
    m_image->setObjectName(QStringLiteral("tilePicture"));
    m_image->setProperty("title", title);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("tileTitle"));
    heading->setFont(AppFont::poppins(form == Form::Desktop ? 17 : 15, QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    auto* sub = new QLabel(subtitle);
    sub->setObjectName(QStringLiteral("tileSubtitle"));
    sub->setWordWrap(true);
    sub->setFont(AppFont::caption());
    sub->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    sub->setMaximumHeight(QFontMetrics(sub->font()).lineSpacing() * 2 + 2);
    // Text beyond two lines is cut at the bottom, never at the top.
    sub->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_spinner->hide();

    if (form == Form::Desktop) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(12);
        row->addWidget(m_image, 0, Qt::AlignVCenter);
        auto* text = new QVBoxLayout;
        text->setSpacing(4);
        text->addWidget(heading);
        text->addWidget(sub);
        text->addStretch(1);
        auto* bottom = new QHBoxLayout;
        bottom->addStretch(1);
        m_start = new QPushButton(QStringLiteral("START"));
        m_start->setObjectName(QStringLiteral("tileStart"));
        m_start->setCursor(Qt::PointingHandCursor);
        m_start->setFont(AppFont::caption(QFont::DemiBold));
        m_start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                              " border-radius: %2px; padding: 6px 18px; }")
                                   .arg(Theme::css(Theme::kAccent))
                                   .arg(Theme::kRadiusPillSmall));
        connect(m_start, &QPushButton::clicked, this, &DrillTile::tap);
        bottom->addWidget(m_spinner);
        bottom->addWidget(m_start);
        text->addLayout(bottom);
        row->addLayout(text, 1);
        setPictureSize(120);
    } else {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(6);
        column->addWidget(m_image, 0, Qt::AlignLeft);
        column->addWidget(heading);
        auto* line = new QHBoxLayout;
        line->addWidget(sub, 1);
        line->addWidget(m_spinner, 0, Qt::AlignBottom);
        column->addLayout(line);
        column->addStretch(1);
        setPictureSize(64);
    }
}

DrillTile::~DrillTile() = default;

void DrillTile::setPictureSize(int size)
{
    m_image->setFixedSize(size, size);
    m_image->setPixmap(tilePicture(m_picture, m_image->property("title").toString(), size));
}

void DrillTile::setBusy(bool busy)
{
    m_busy = busy;
    // A hidden START that held the focus would pass it to the next control,
    // and the tile strip would scroll to that one: the tile keeps it.
    if (m_start && busy && m_start->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_spinner->setVisible(busy);
    if (m_start) {
        m_start->setVisible(!busy);
        if (!busy && hasFocus())
            m_start->setFocus(Qt::OtherFocusReason);
    }
}

void DrillTile::tap()
{
    if (m_onTap)
        m_onTap();
}

void DrillTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_form == Form::Mobile && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void DrillTile::keyPressEvent(QKeyEvent* event)
{
    if (m_form != Form::Mobile || !FocusRing::tapByKey(event, [this] { tap(); }))
        QWidget::keyPressEvent(event);
}

void DrillTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Theme::kBorder);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
