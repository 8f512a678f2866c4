#include "SplashLogo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

SplashLogo::SplashLogo(QWidget* parent) : QWidget(parent) {}

void SplashLogo::setSource(const QString& file)
{
    // Named by its suffix, the format is read without probing every image plug-in.
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    m_source = reader.read();
    m_scaled = QPixmap();
    update();
}

QSize SplashLogo::sizeHint() const
{
    return m_source.isNull() ? QSize(1, 1) : m_source.size();
}

QSize SplashLogo::minimumSizeHint() const
{
    return QSize(1, 1);
}

void SplashLogo::paintEvent(QPaintEvent*)
{
    // Scaled when drawn, not on every resize: the layouts resize the logo
    // several times before the first frame, and only the last size is seen.
    rescale();
    if (m_scaled.isNull())
        return;
    QPainter painter(this);
    const QSize size = m_scaled.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                       m_scaled);
}

void SplashLogo::rescale()
{
    if (m_source.isNull() || width() <= 0 || height() <= 0) {
        m_scaled = QPixmap();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Fitted into the room the page leaves, never drawn larger than the picture.
    QSize target = m_source.size().scaled(size() * ratio, Qt::KeepAspectRatio);
    if (target.width() > m_source.width() * ratio)
        target = m_source.size() * ratio;
    if (!m_scaled.isNull() && m_scaled.size() == target)
        return;
    m_scaled = QPixmap::fromImage(m_source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_scaled.setDevicePixelRatio(ratio);
}
