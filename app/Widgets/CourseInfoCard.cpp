#include "Widgets/CourseInfoCard.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"

namespace {

const QColor kHeading = Theme::kPrimary;
const QColor kText = Theme::kTextCard;
const QString kLinkColour = Theme::css(Theme::kViolet);

const QString kHeading0 = QStringLiteral("This course is not included in your package.");
// Non-breaking spaces keep "lectures and we" together as written.
const QString kHeading1 =
    QStringLiteral("Hey there! We're excited to have you join our lectures\u00A0and\u00A0we can't wait "
                   "to help you learn and grow!");

QString setting(const char* key)
{
    return Constant::links.value(QString::fromLatin1(key)).trimmed();
}

// One part of the text: plain words or a link.
struct Piece
{
    QString text;
    QString anchor; // "phone", "website" or empty
};

QList<Piece> pieces(int mode)
{
    const Piece phone{CourseInfoCard::phoneText(), QStringLiteral("phone")};
    const Piece website{CourseInfoCard::websiteText(), QStringLiteral("website")};
    if (mode == 0)
        return {{QStringLiteral("To get access, contact our team at "), {}},
                phone,
                {QStringLiteral(" or join our course from our website "), {}},
                website,
                {QStringLiteral("."), {}}};
    if (mode == 1)
        return {
            {QStringLiteral("To join the Vantrel course and supercharge your exam-prep, enroll on our website "),
             {}},
            website,
            {QStringLiteral(" or call us on "), {}},
            phone,
            {QStringLiteral("."), {}}};
    return {};
}

QString richText(int mode)
{
    QString html;
    for (const Piece& piece : pieces(mode)) {
        const QString text = piece.text.toHtmlEscaped();
        if (piece.anchor.isEmpty())
            html += text;
        else // a link stays on one line
            html += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration: underline;\">%3</a>")
                        .arg(piece.anchor, kLinkColour,
                             QString(text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    return html;
}

QLabel* label(const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

CourseInfoCard::CourseInfoCard(Form form, QWidget* parent)
    : QFrame(parent), m_form(form),
      m_heading(label(AppFont::poppins(form == Form::Desktop ? 22 : 17, QFont::DemiBold), kHeading, this)),
      m_text(label(AppFont::poppins(form == Form::Desktop ? 16 : 14), kText, this)), m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("courseInfoCard"));
    setStyleSheet(QStringLiteral("QFrame#courseInfoCard { background: white; border: 1px solid %1;"
                                 " border-radius: %2px; }")
                      .arg(Theme::css(Theme::kOutline))
                      .arg(Theme::kRadiusPanel));
    const bool desktop = form == Form::Desktop;
    setMaximumWidth(desktop ? 720 : 560);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::RichText);
    // Links are reported, never opened by the label itself.
    m_text->setOpenExternalLinks(false);
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_text, &QLabel::linkActivated, this, [](const QString& anchor) { openLink(anchor); });
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(desktop ? 40 : 20, desktop ? 36 : 24, desktop ? 40 : 20, desktop ? 36 : 24);
    column->setSpacing(desktop ? 18 : 14);
    column->addWidget(m_heading);
    column->addWidget(m_text);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    showMode(Constant::courseListMode);
}

CourseInfoCard::~CourseInfoCard() = default;

void CourseInfoCard::showMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_heading->setText(heading(mode));
    m_heading->setVisible(mode == 0 || mode == 1);
    m_text->setText(richText(mode));
    m_text->setVisible(mode == 0 || mode == 1);
    const QString asset = picture(mode);
    m_picture->setProperty("asset", asset);
    const int side = m_form == Form::Desktop ? 280 : 220;
    const QPixmap image = AssetImage::pixmap(asset);
    if (!image.isNull())
        m_picture->setPixmap(
            image.scaled(QSize(side, side) * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->setFixedSize(side, side);
}

QString CourseInfoCard::heading(int mode)
{
    return mode == 0 ? kHeading0 : mode == 1 ? kHeading1 : QString();
}

QString CourseInfoCard::plainText(int mode)
{
    QString text;
    for (const Piece& piece : pieces(mode))
        text += piece.text;
    return text;
}

QString CourseInfoCard::picture(int mode)
{
    return mode == 1 ? QStringLiteral("assets/images/video-presentation.png")
                     : QStringLiteral("assets/images/online-course2.png");
}

QString CourseInfoCard::phoneText()
{
    return setting("phone");
}

QString CourseInfoCard::phoneLink()
{
    QString number = setting("phone_link");
    if (number.isEmpty())
        number = setting("phone");
    number.remove(QLatin1Char(' '));
    if (number.isEmpty())
        return {};
    return number.startsWith(QLatin1String("tel:")) ? number : QStringLiteral("tel:") + number;
}

QString CourseInfoCard::websiteText()
{
    const QUrl url(setting("website"));
    if (!url.isValid() || url.host().isEmpty())
        return setting("website");
    // The host as the student knows it; a port only where the address names one.
    return url.port() == -1 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
}

QString CourseInfoCard::websiteLink()
{
    return setting("website");
}

void CourseInfoCard::openLink(const QString& anchor)
{
    if (anchor == QLatin1String("phone"))
        Constant::launchUrlData(phoneLink());
    else if (anchor == QLatin1String("website"))
        Constant::launchUrlData(websiteLink());
}
