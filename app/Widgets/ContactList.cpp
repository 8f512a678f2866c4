#include "Widgets/ContactList.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "Widgets/ContactIcons.h"

namespace {

const QColor kIndigo = Theme::kViolet;
const QColor kBadge = Theme::kVioletTint;
const QColor kHover = Theme::kVioletHover;
const QColor kHeading = Theme::kPrimary;
const QColor kText = Theme::kTextCard;
constexpr int kBadgeSize = 44;
constexpr int kMarkSize = 44;

// The settings' value as given: the link opener compares contact links with it.
QString setting(const char* key)
{
    return Constant::links.value(QString::fromLatin1(key));
}

QPixmap badge(ContactIcons::Kind kind)
{
    constexpr qreal ratio = 2.0;
    QPixmap image(QSize(kBadgeSize, kBadgeSize) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBadge);
    painter.drawEllipse(QRectF(0, 0, kBadgeSize, kBadgeSize));
    const qreal icon = 22;
    ContactIcons::paint(painter, QRectF((kBadgeSize - icon) / 2, (kBadgeSize - icon) / 2, icon, icon), kind,
                        kIndigo);
    return image;
}

// One contact row: the badge and the value. The address row takes no taps.
class ContactRow final : public QAbstractButton
{
public:
    ContactRow(bool tappable, QWidget* parent) : QAbstractButton(parent), m_tappable(tappable)
    {
        setAttribute(Qt::WA_Hover, tappable);
        setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    bool isTappable() const { return m_tappable; }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 60); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(100, 60); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : -1; }

protected:
    bool hitButton(const QPoint& pos) const override { return m_tappable && rect().contains(pos); }

    void paintEvent(QPaintEvent*) override
    {
        if (!m_tappable || !(underMouse() || isDown() || hasFocus()))
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? kBadge : kHover);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    bool m_tappable;
};

// A tappable mark of the social and inquiry rows: an image, or a painted icon
// on a filled disc.
class MarkButton final : public QAbstractButton
{
public:
    MarkButton(const QString& name, const QString& toolTip, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        setToolTip(toolTip);
        setAccessibleName(toolTip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kMarkSize, kMarkSize);
    }

    void setImage(const QPixmap& image) { m_image = image; }
    void setIcon(ContactIcons::Kind kind, const QColor& fill)
    {
        m_icon = kind;
        m_fill = fill;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        if (m_icon == ContactIcons::Kind::Facebook) {
            ContactIcons::paint(painter, box, *m_icon, m_fill);
        } else if (m_icon) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_fill);
            painter.drawEllipse(box);
            const qreal icon = box.width() * 0.5;
            ContactIcons::paint(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                *m_icon, Qt::white);
        } else if (!m_image.isNull()) {
            const QSizeF fitted = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawPixmap(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                               m_image, QRectF(m_image.rect()));
        }
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::kShade40);
            painter.drawEllipse(box);
        }
        if (hasFocus()) {
            painter.setPen(QPen(kIndigo, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        }
    }

private:
    QPixmap m_image;
    std::optional<ContactIcons::Kind> m_icon;
    QColor m_fill;
};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(text);
    label->setFont(AppFont::lead(QFont::DemiBold));
    // In line with the badges of the rows above.
    label->setContentsMargins(8, 0, 0, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kHeading);
    label->setPalette(palette);
    return label;
}

} // namespace

ContactList::ContactList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    addRow(column, QStringLiteral("addressRow"), int(ContactIcons::Kind::LocationPin), setting("address"),
           std::nullopt);
    addRow(column, QStringLiteral("emailRow"), int(ContactIcons::Kind::Mail), setting("support_email"),
           mailLink());
    addRow(column, QStringLiteral("phoneRow"), int(ContactIcons::Kind::Phone), setting("phone"), phoneLink());

    column->addSpacing(18);
    column->addWidget(heading(QStringLiteral("Follow us"), this));
    column->addSpacing(6);
    auto* social = new QHBoxLayout;
    social->setContentsMargins(8, 0, 0, 0);
    social->setSpacing(18);
    auto* facebook = new MarkButton(QStringLiteral("facebookLink"), QStringLiteral("Facebook"), this);
    facebook->setIcon(ContactIcons::Kind::Facebook, Theme::kFacebookBlue);
    auto* video = new MarkButton(QStringLiteral("videoLink"), QStringLiteral("YouTube"), this);
    video->setImage(AssetImage::pixmap(QStringLiteral("assets/images/f2.png")));
    auto* instagram = new MarkButton(QStringLiteral("instagramLink"), QStringLiteral("Instagram"), this);
    instagram->setImage(AssetImage::pixmap(QStringLiteral("assets/images/f3.png")));
    const std::pair<MarkButton*, QString> socialLinks[] = {
        {facebook, facebookLink()}, {video, videoLink()}, {instagram, instagramLink()}};
    for (const auto& [mark, link] : socialLinks) {
        social->addWidget(mark);
        connect(mark, &QAbstractButton::clicked, this, [this, link = link] { Q_EMIT linkRequested(link); });
    }
    social->addStretch(1);
    column->addLayout(social);

    column->addSpacing(18);
    column->addWidget(heading(QStringLiteral("For any inquiry"), this));
    column->addSpacing(6);
    auto* inquiry = new QHBoxLayout;
    inquiry->setContentsMargins(8, 0, 0, 0);
    inquiry->setSpacing(18);
    auto* call = new MarkButton(QStringLiteral("callButton"), QStringLiteral("Call"), this);
    call->setIcon(ContactIcons::Kind::Phone, kIndigo);
    auto* chat = new MarkButton(QStringLiteral("whatsappLink"), QStringLiteral("WhatsApp"), this);
    chat->setImage(AssetImage::pixmap(QStringLiteral("assets/images/whatsapp.png")));
    connect(call, &QAbstractButton::clicked, this, [this] { Q_EMIT linkRequested(phoneLink()); });
    connect(chat, &QAbstractButton::clicked, this, [this] { Q_EMIT linkRequested(chatLink()); });
    inquiry->addWidget(call);
    inquiry->addWidget(chat);
    inquiry->addStretch(1);
    column->addLayout(inquiry);
}

ContactList::~ContactList() = default;

void ContactList::addRow(QVBoxLayout* column, const QString& name, int icon, const QString& shown,
                         const std::optional<QString>& link)
{
    const QString text = shown.trimmed();
    const bool tappable = link.has_value();
    auto* row = new ContactRow(tappable, this);
    row->setObjectName(name);
    row->setText(text);
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 8, 12, 8);
    layout->setSpacing(16);
    auto* mark = new QLabel(row);
    mark->setPixmap(badge(ContactIcons::Kind(icon)));
    mark->setFixedSize(kBadgeSize, kBadgeSize);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(mark, 0, Qt::AlignVCenter);
    auto* value = new QLabel(text, row);
    value->setObjectName(QStringLiteral("value"));
    value->setWordWrap(true);
    value->setFont(AppFont::bodyLarge());
    value->setTextFormat(Qt::PlainText);
    QPalette palette = value->palette();
    palette.setColor(QPalette::WindowText, kText);
    value->setPalette(palette);
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(value, 1, Qt::AlignVCenter);
    column->addWidget(row);
    if (tappable)
        connect(row, &QAbstractButton::clicked, this, [this, link = *link] { Q_EMIT linkRequested(link); });
}

QString ContactList::mailLink()
{
    const QString address = setting("support_email");
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return address;
    return QStringLiteral("mailto:") + address;
}

QString ContactList::phoneLink()
{
    return setting("phone_link");
}

QString ContactList::chatLink()
{
    return setting("chat");
}

QString ContactList::facebookLink()
{
    return setting("facebook");
}

QString ContactList::videoLink()
{
    return setting("youtube");
}

QString ContactList::instagramLink()
{
    return setting("instagram");
}
