#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

// A course's picture from the media storage, fitted into the widget's box
// with rounded corners. A course without a picture (or with a path that
// leaves the media storage) shows none: the widget hides. Pictures are
// fetched once per address for the whole app.
class CoursePicture final : public QWidget
{
    Q_OBJECT
public:
    CoursePicture(const std::optional<QString>& image, QSize size, QWidget* parent = nullptr);
    ~CoursePicture() override;

    // The address the picture is fetched from; empty when there is none.
    const QString& address() const { return m_address; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_address;
    QPixmap m_picture;
};
