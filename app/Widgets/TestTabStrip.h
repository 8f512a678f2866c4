#pragma once

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

class QScrollArea;

// The series tabs of the test list pages: the selected tab's label and
// indicator in the accent colour, the others black. The desktop strip spans
// the page in equal tabs; the mobile strip scrolls and starts at the left.
// A tap selects the tab and emits tapped, also for the tab already selected;
// the mobile strip scrolls the selected tab into view.
class TestTabStrip final : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    TestTabStrip(const QStringList& labels, int selected, Form form, QWidget* parent = nullptr);
    ~TestTabStrip() override;

    const QStringList& labels() const { return m_labels; }
    int selectedIndex() const { return m_selected; }
    QAbstractButton* tab(int index) const { return m_tabs.value(index); }
    // A tap on the tab of that index.
    void tap(int index);
    // Marks the tab of that index as the selected one, without a tap.
    void select(int index);

Q_SIGNALS:
    void tapped(const QString& label);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void revealSelected();

    QStringList m_labels;
    int m_selected;
    QList<QAbstractButton*> m_tabs;
    QScrollArea* m_scroll = nullptr; // the mobile strip's
};
