#pragma once

#include <QWidget>

#include "Kit/Theme.h"

class HtmlView;
class QLabel;

// One option of a question: a check-circle mark and the option's HTML in a
// bordered box, drawn in the accent colour while it is the chosen option.
class OptionRow final : public QWidget
{
    Q_OBJECT
public:
    explicit OptionRow(QWidget* parent = nullptr);
    ~OptionRow() override;

    void setFragment(const QString& html);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    HtmlView* view() const { return m_view; }

    static inline const QColor kAccent = Theme::kSplash;
    static inline const QColor kPlain = Theme::kPlainOption;
    static inline const QColor kFocus = Theme::kPrimary;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_mark;
    HtmlView* m_view;
    bool m_chosen = false;
};
