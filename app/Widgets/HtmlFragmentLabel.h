#pragma once

#include <QLabel>

// An HTML fragment from the service shown as rich text: style and script
// blocks removed, no local resources, links not opened.
class HtmlFragmentLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit HtmlFragmentLabel(const QString& html, QWidget* parent = nullptr);
    ~HtmlFragmentLabel() override;

    static QString sanitized(const QString& html);

    // At most this many lines of the label's font show, cut between lines
    // rather than through one; 0 shows all.
    void setMaximumLines(int lines);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitLines();

    int m_maximumLines = 0;
};
