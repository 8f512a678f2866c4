#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// The palette's legend box: one sample tile per state holding the size of
// that state's list, and its label.
class PaletteLegend final : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteLegend(QWidget* parent = nullptr);
    ~PaletteLegend() override;

    // Not answered, answered, not viewed, marked, answered and marked.
    void setCounts(const QList<int>& counts);
    const QList<int>& counts() const { return m_counts; }
    static QStringList labels();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_counts;
    QList<QWidget*> m_tiles;
};
