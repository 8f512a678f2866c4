#include "Widgets/ElevatedButtonWidget.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "PillButton.h"

namespace {

const QColor kOrange = Theme::kAccentDeep;
const QColor kLockGrey = Theme::kGrey;
const QColor kPurple = Theme::kViolet;
constexpr QColor kLavender = Theme::kLavender;
constexpr QColor kIndigo = Theme::kIndigo;
const QColor kRightGreen = Theme::kRightGreen;
constexpr QColor kWrongRed = Theme::kWrongRed;

QFont buttonFont()
{
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

void makeFilled(PillButton* button, const QColor& fill, PaintedIcon::Kind icon)
{
    button->setFill(fill);
    button->setTextColor(Qt::white);
    button->setPaintedIcon(icon, Qt::white, 14);
}

void makeOutlined(PillButton* button, const QColor& color)
{
    button->setBorder(color, 1.2);
    button->setTextColor(color);
}

// The empty state: the folder image over "No data found", centred in a box.
void buildEmptyState(QWidget* box, qreal height)
{
    box->setFixedHeight(qRound(height));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(box);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(10);
    auto* image = new QLabel(box);
    image->setObjectName(QStringLiteral("emptyImage"));
    const QPixmap folder = AssetImage::pixmap(QStringLiteral("assets/images/folder.png"));
    if (!folder.isNull())
        image->setPixmap(folder.scaledToWidth(std::min(folder.width(), 120), Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("No data found"), box);
    text->setObjectName(QStringLiteral("emptyText"));
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);
    layout->addWidget(text);
}

// A small filled circle with a white mark in it.
class AnswerMark final : public QWidget
{
public:
    AnswerMark(const QColor& fill, PaintedIcon::Kind mark, QWidget* parent)
        : QWidget(parent), m_fill(fill), m_mark(mark)
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawEllipse(QRectF(rect()));
        PaintedIcon::paint(painter, QRectF(rect()).adjusted(3, 3, -3, -3), m_mark, Qt::white);
    }

private:
    QColor m_fill;
    PaintedIcon::Kind m_mark;
};

} // namespace

TapButtonWidget::TapButtonWidget(const QString& label, TapAction onTap, QWidget* parent)
    : QWidget(parent), m_label(label), m_onTap(std::move(onTap)), m_button(new PillButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_button->setFont(buttonFont());
    connect(m_button, &PillButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

TapButtonWidget::~TapButtonWidget() = default;

ElevatedButtonStartWidget::ElevatedButtonStartWidget(const QString& label, TapAction onTap, QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeFilled(button(), kOrange, PaintedIcon::Kind::Play);
    button()->setText(QStringLiteral("Start"));
}

ElevatedButtonStartLockWidget::ElevatedButtonStartLockWidget(const QString& label, TapAction onTap,
                                                             QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeFilled(button(), kLockGrey, PaintedIcon::Kind::Lock);
    button()->setText(QStringLiteral("Start"));
}

ElevatedButtonContinueWidget::ElevatedButtonContinueWidget(const QString& label, TapAction onTap, QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeOutlined(button(), kOrange);
    button()->setPaintedIcon(PaintedIcon::Kind::Pause, kOrange, 14);
    button()->setText(QStringLiteral("Resume"));
}

ElevatedButtonAnayWidget::ElevatedButtonAnayWidget(const QString& label, TapAction onTap, QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeOutlined(button(), kOrange);
    button()->setText(QStringLiteral("Review test"));
}

ElevatedButtonReviewWidget::ElevatedButtonReviewWidget(const QString& label, TapAction onTap, QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeOutlined(button(), kOrange);
    button()->setShape(PillButton::Shape::Circle);
    button()->setImage(AssetImage::pixmap(QStringLiteral("assets/images/sms8.png")), 16);
}

ElevatedButtonReviewSyllabusWidget::ElevatedButtonReviewSyllabusWidget(const QString& label, TapAction onTap,
                                                                       QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    makeOutlined(button(), kPurple);
    button()->setText(QStringLiteral("Review test"));
}

ElevatedButtonWidget3::ElevatedButtonWidget3(const QString& label, TapAction onTap, QWidget* parent)
    : TapButtonWidget(label, std::move(onTap), parent)
{
    button()->setShape(PillButton::Shape::Circle);
    button()->setFill(kLavender);
    const bool analyse = label == QLatin1String("Analyse");
    button()->setPaintedIcon(analyse ? PaintedIcon::Kind::BarChart : PaintedIcon::Kind::Play, kIndigo, 16);
}

emptyContaner::emptyContaner(qreal height, QWidget* parent) : QWidget(parent)
{
    buildEmptyState(this, height / 1.1);
}

emptyContaner2::emptyContaner2(qreal height, QWidget* parent) : QWidget(parent)
{
    buildEmptyState(this, height / 1.5);
}

LoaderScreen::LoaderScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto* indicator = new BusyIndicator(this);
    indicator->setColor(kPurple);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
}

QString showAccesScreen::noticeText()
{
    return QStringLiteral("We\u2019re crunching the numbers to bring you the Leaderboard results. To make sure "
                          "everything is spot on, they\u2019ll go live 3 days after the mock release date. "
                          "Stay tuned \u2013 it\u2019ll be worth the wait! \U0001F4AA");
}

showAccesScreen::showAccesScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("showAccesScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#showAccesScreen { background: white; }"));
    // No alignment on the layout: an aligned layout gives the wrapped notice
    // only its one-line height, which clips it at both ends on a narrow page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    auto* image = new QLabel(this);
    const QPixmap picture = AssetImage::pixmap(QStringLiteral("assets/images/accounting.png"));
    if (!picture.isNull())
        image->setPixmap(picture.scaledToWidth(std::min(picture.width(), 160), Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(noticeText(), this);
    text->setObjectName(QStringLiteral("noticeText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(15);
    text->setFont(font);
    layout->addWidget(image);
    layout->addWidget(text);
}

QWidget* ElevatedButtonWidget::rightIcon(QWidget* parent)
{
    auto* mark = new AnswerMark(kRightGreen, PaintedIcon::Kind::Check, parent);
    mark->setObjectName(QStringLiteral("rightIcon"));
    return mark;
}

QWidget* ElevatedButtonWidget::cancelIcon(QWidget* parent)
{
    auto* mark = new AnswerMark(kWrongRed, PaintedIcon::Kind::Cross, parent);
    mark->setObjectName(QStringLiteral("cancelIcon"));
    return mark;
}
