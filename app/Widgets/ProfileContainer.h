#pragma once

#include <QWidget>

// The initials avatar: the student's initials in bold grey, centred in a
// white circle. Reads the names from the session values when built and on
// refresh().
class ProfileContainer final : public QWidget
{
    Q_OBJECT
public:
    ProfileContainer(qreal fontSize, qreal height, qreal width, QWidget* parent = nullptr);
    ~ProfileContainer() override;

    // First letters of Constant::firstName and Constant::lastName, upper case.
    static QString initials();

    void refresh();
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_fontSize;
    QString m_text;
};
