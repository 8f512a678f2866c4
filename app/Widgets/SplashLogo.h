#pragma once

#include <QPixmap>
#include <QWidget>

// The splash's logo: the picture scaled down to fit the widget (never above
// its own size), aspect kept, and centred. Only the picture at its drawn size
// is kept (the file is decoded again if that size changes), and it draws no
// text, so showing it needs no font.
class SplashLogo final : public QWidget
{
    Q_OBJECT
public:
    explicit SplashLogo(QWidget* parent = nullptr);

    // A picture that cannot be read leaves the logo empty.
    void setSource(const QString& file);

    // The picture at the size it was last drawn; null before the first paint.
    const QPixmap& pixmap() const { return m_scaled; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rescale();

    QString m_file;
    QSize m_sourceSize;
    QPixmap m_scaled;
};
