#include "Widgets/CoursePicture.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "Api/MediaFetch.h"
#include "Api/WhenDone.h"
#include "Kit/Theme.h"
#include "Model/OrderDisplay.h"

namespace {

// Pictures already fetched, by address; a failed fetch is kept as a null
// picture so that a list does not ask again for every card.
QHash<QString, QPixmap>& fetched()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

} // namespace

CoursePicture::CoursePicture(const std::optional<QString>& image, QSize size, QWidget* parent)
    : QWidget(parent), m_address(OrderDisplay::pictureAddress(image).value_or(QString()))
{
    setObjectName(QStringLiteral("coursePicture"));
    setFixedSize(size);
    if (m_address.isEmpty()) {
        hide();
        return;
    }
    if (const auto found = fetched().constFind(m_address); found != fetched().constEnd()) {
        m_picture = *found;
        return;
    }
    const QString address = m_address;
    Api::whenDone(this, Api::fetchMedia(this, address), [this, address](const Api::MediaFile& file) {
        QPixmap picture;
        if (file.ok)
            picture.loadFromData(file.data);
        fetched().insert(address, picture);
        m_picture = picture;
        update();
    });
}

CoursePicture::~CoursePicture() = default;

void CoursePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.setClipPath(clip);
    if (m_picture.isNull()) {
        // While the picture loads (or when it cannot be read): a quiet placeholder.
        painter.fillRect(rect(), Theme::kVioletTint);
        return;
    }
    // Fills the box, cropping the longer side evenly.
    const QSizeF scaled = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
}
