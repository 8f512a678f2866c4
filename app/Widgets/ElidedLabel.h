#pragma once

#include <QLabel>

// A label that wraps its text to at most maxLines lines at the label's width
// and cuts the last one with an ellipsis.
class ElidedLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr, int maxLines = 1);
    ~ElidedLabel() override;

    const QString& fullText() const { return m_full; }
    void setFullText(const QString& text);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_full;
    int m_maxLines = 1;
};
