#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

// The performance demo page lives in the namespace of its explanation
// dialog, whose name the lecture video dialog shares.
namespace DesktopLectuerAnalyis {

// A point of the spline-area chart.
struct ChartData
{
    QString label;
    double value1 = 0;
    double value2 = 0;
};

// A category of the column chart.
struct ChartData2
{
    QString label;
    double value1 = 0;
    double value2 = 0;
    double value3 = 0;
    double value4 = 0;
    double value5 = 0;
};

// The performance analysis on fixed sample data: an overview with section
// chips, a smooth area chart and a placeholder column chart, and an A/B/C
// view of three sticky notes. It requests nothing and reads no shared state.
class DesktopLectuerAnalyis final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopLectuerAnalyis(QWidget* parent = nullptr);
    ~DesktopLectuerAnalyis() override;

    const QString& selectedChip() const { return m_selectedChip; }
    // None: the overview; "abc": the A/B/C view.
    const std::optional<QString>& view() const { return m_view; }
    bool circleLeft() const { return m_circleLeft; }

    // A chip: records it, then opens its category's explanation.
    void chooseChip(const QString& chip);
    void openAbc();
    void closeAbc();
    // The Questions/Time switch.
    void toggleCirclePosition();

    // The column chart's five sample rows, built afresh.
    static QList<ChartData2> _chartData();

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildOverview();
    QWidget* buildAbcView();
    QWidget* abcTitle(QWidget* parent);
    QWidget* _buildSlidingStickyNote(const QColor& color, const QString& label, QWidget* parent);

    QScrollArea* m_sectionScroll = nullptr;
    int m_sectionPosition = 0;
    QList<ChartData> m_samplePoints;
    QStringList m_sampleSections;
    QString m_selectedChip;
    std::optional<QString> m_view;
    bool m_circleLeft = true;
    bool m_rebuildPending = false;
    QVBoxLayout* m_root;
    QWidget* m_switch = nullptr;
};

} // namespace DesktopLectuerAnalyis
