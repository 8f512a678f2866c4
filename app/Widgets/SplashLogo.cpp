#include "SplashLogo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

SplashLogo::SplashLogo(QWidget* parent) : QWidget(parent) {}

namespace {

// Named by its suffix and with the detection off, the format is read by Qt's
// own reader: detection would load (and keep) every image plug-in, and the
// libraries they pull in, to ask each whether it can read the file.
void openImage(QImageReader& reader, const QString& file)
{
    reader.setAutoDetectImageFormat(false);
    reader.setFormat(QFileInfo(file).suffix().toLatin1());
    reader.setFileName(file);
}

} // namespace

void SplashLogo::setSource(const QString& file)
{
    // Only the header is read here: the picture is decoded when drawn, at the
    // size it is drawn.
    QImageReader reader;
    openImage(reader, file);
    m_sourceSize = reader.canRead() ? reader.size() : QSize();
    m_file = m_sourceSize.isValid() ? file : QString();
    m_scaled = QPixmap();
    update();
}

QSize SplashLogo::sizeHint() const
{
    return m_sourceSize.isValid() ? m_sourceSize : QSize(1, 1);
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
    if (!m_sourceSize.isValid() || width() <= 0 || height() <= 0) {
        m_scaled = QPixmap();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Fitted into the room the page leaves, never drawn larger than the picture.
    QSize target = m_sourceSize.scaled(size() * ratio, Qt::KeepAspectRatio);
    if (target.width() > m_sourceSize.width() * ratio)
        target = m_sourceSize * ratio;
    if (!m_scaled.isNull() && m_scaled.size() == target)
        return;
    // The full-size decode is a passing buffer; only the scaled picture stays.
    QImageReader reader;
    openImage(reader, m_file);
    if (target != m_sourceSize)
        reader.setScaledSize(target);
    m_scaled = QPixmap::fromImage(reader.read());
    m_scaled.setDevicePixelRatio(ratio);
}
