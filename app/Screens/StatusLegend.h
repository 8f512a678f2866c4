#pragma once

#include <QWidget>

class QGridLayout;

// The table of the five palette states that the instructions show: "Sr.no",
// a sample cell and its meaning, with thin grey lines around every cell.
class StatusLegend final : public QWidget
{
    Q_OBJECT
public:
    explicit StatusLegend(QWidget* parent = nullptr);
    ~StatusLegend() override;

    // The rows' labels and meanings, header first.
    static QStringList labels();
    static QStringList meanings();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout* m_grid;
};
