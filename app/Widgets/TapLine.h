#pragma once

#include <QLabel>

// A line of text that is one tap target as a whole ("New to vantrel? Create
// Account", "BACK TO LOGIN"), optionally led by a back arrow.
class TapLine final : public QLabel
{
    Q_OBJECT
public:
    // html may colour parts of the line; the whole line reacts to a tap.
    explicit TapLine(const QString& html, QWidget* parent = nullptr);
    ~TapLine() override;

    // "BACK TO LOGIN" with its back-arrow icon in front.
    static TapLine* backToLogin(QWidget* parent = nullptr);

    // The words of the line without markup, as a reader sees them.
    QString plainText() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
