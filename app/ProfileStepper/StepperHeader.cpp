#include "ProfileStepper/StepperHeader.h"

#include <QPainter>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"

namespace {

const QColor kInactive = Theme::kHandle;
constexpr QColor kLine = Theme::kStepperLine;
constexpr int kTitleGap = 8;
constexpr int kLineMargin = 8;

} // namespace

StepperHeader::StepperHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StepperHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

StepperHeader::~StepperHeader() = default;

void StepperHeader::setTitles(const QStringList& titles)
{
    if (titles == m_titles)
        return;
    m_titles = titles;
    updateGeometry();
    update();
}

void StepperHeader::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    update();
}

void StepperHeader::setIconSize(int size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    updateGeometry();
    update();
}

QSize StepperHeader::sizeHint() const
{
    const QFontMetrics metrics(AppFont::footnote(QFont::Medium));
    int width = 0;
    for (const QString& title : m_titles)
        width +=
            m_iconSize + (title.isEmpty() ? 0 : kTitleGap + metrics.horizontalAdvance(title)) + 3 * kLineMargin;
    return QSize(width, m_iconSize + 24);
}

QSize StepperHeader::minimumSizeHint() const
{
    return QSize(int(m_titles.size()) * (m_iconSize + kLineMargin), m_iconSize + 24);
}

void StepperHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont titleFont = AppFont::footnote(QFont::Medium);
    const QFontMetrics metrics(titleFont);
    const int count = int(m_titles.size());
    if (count == 0)
        return;

    // The titles and circles take their natural width; the lines share the rest.
    int fixed = 0;
    for (const QString& title : m_titles)
        fixed += m_iconSize + (title.isEmpty() ? 0 : kTitleGap + metrics.horizontalAdvance(title));
    const int lines = count - 1;
    const qreal lineWidth = lines > 0 ? std::max<qreal>(0, (width() - fixed) / qreal(lines)) : 0;

    const qreal centreY = height() / 2.0;
    qreal x = 0;
    for (int i = 0; i < count; ++i) {
        const bool active = isActive(i);
        const QRectF circle(x, centreY - m_iconSize / 2.0, m_iconSize, m_iconSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? ProfileForm::kPrimary : kInactive);
        painter.drawEllipse(circle);
        QFont number = AppFont::poppins(std::max(10, m_iconSize / 2), QFont::DemiBold);
        painter.setFont(number);
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        x += m_iconSize;

        const QString& title = m_titles.at(i);
        if (!title.isEmpty()) {
            x += kTitleGap;
            const int advance = metrics.horizontalAdvance(title);
            painter.setFont(titleFont);
            painter.setPen(active ? Theme::kText : Theme::kHint);
            painter.drawText(QRectF(x, 0, advance + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
            x += advance;
        }
        if (i < lines) {
            if (lineWidth > 2 * kLineMargin) {
                painter.setPen(QPen(kLine, 1));
                painter.drawLine(QPointF(x + kLineMargin, centreY), QPointF(x + lineWidth - kLineMargin, centreY));
            }
            x += lineWidth;
        }
    }
}
