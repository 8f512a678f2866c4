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
};
