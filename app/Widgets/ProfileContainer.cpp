#include "Widgets/ProfileContainer.h"

#include <QPainter>

#include "Constant.h"
#include "Kit/Theme.h"

namespace {

// The first character, a surrogate pair counting as one.
QString firstCharacter(const QString& text)
{
    if (text.isEmpty())
        return {};
    const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(length).toUpper();
}

} // namespace

ProfileContainer::ProfileContainer(qreal fontSize, qreal height, qreal width, QWidget* parent)
    : QWidget(parent), m_fontSize(fontSize), m_text(initials())
{
    setFixedSize(qRound(width), qRound(height));
}

ProfileContainer::~ProfileContainer() = default;

QString ProfileContainer::initials()
{
    return firstCharacter(Constant::firstName) + firstCharacter(Constant::lastName);
}

void ProfileContainer::refresh()
{
    const QString text = initials();
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ProfileContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(rect()));
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(qMax(1, qRound(m_fontSize)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Theme::kInitials);
    painter.drawText(QRectF(rect()).adjusted(2, 2, -2, -2), Qt::AlignCenter, m_text);
}
