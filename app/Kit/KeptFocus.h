#pragma once

#include <QPointer>
#include <QString>

class QWidget;

// The keyboard focus across a rebuild of an area's controls (a page that
// builds its widgets anew when its state object changes): made before the
// old controls go, it takes note of the one in focus inside the area; as it
// goes out of scope it puts the focus on the control that stands for it in
// the rebuilt area: the same kind of control with the same name and text,
// else the same text (a tab that became the chosen one), else the same name
// (a button whose label turned). Where none stands for it (the content it
// opened replaced it), the focus goes to the fallback's first control.
// Nothing happens when the focus was outside the area.
class KeptFocus final
{
public:
    explicit KeptFocus(QWidget* area);
    ~KeptFocus();
    KeptFocus(const KeptFocus&) = delete;
    KeptFocus& operator=(const KeptFocus&) = delete;

    // Where the focus goes when no rebuilt control stands for the old one.
    void setFallback(QWidget* fallback) { m_fallback = fallback; }
    // The focus went on elsewhere meanwhile: nothing is done at the end.
    void forget() { m_had = false; }
    // Only a control that alone stands for the old one takes the focus (a
    // new page where several controls bear the same name and text).
    void requireOne() { m_onlyOne = true; }

private:
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_fallback;
    bool m_had = false;
    bool m_onlyOne = false;
    QString m_kind;
    QString m_name;
    QString m_text;
};
