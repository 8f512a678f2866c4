#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The video players' speed menu: a sheet from the bottom edge of host with
// the one entry "Playback speed", which opens a second sheet listing the
// rates. The row of the current rate shows a green check mark and near-black
// text, the others grey text. Choosing a row calls chosen and closes both
// sheets; a click beside the sheet closes it and changes nothing.
class PlaybackSpeedMenu final : public QWidget
{
    Q_OBJECT
public:
    static PlaybackSpeedMenu* open(QWidget* host, const QList<double>& speeds, double current,
                                   std::function<void(double)> chosen);
    ~PlaybackSpeedMenu() override;

    // "Normal" for 1.0; otherwise the shortest decimal with at least one digit
    // after the point, then "x" (0.25x, 2.0x).
    static QString label(double rate);

    // The rates' sheet in place of the first one.
    void showSpeeds();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlaybackSpeedMenu(QWidget* host, const QList<double>& speeds, double current,
                      std::function<void(double)> chosen);
    void place();

    QList<double> m_speeds;
    double m_current;
    std::function<void(double)> m_chosen;
    QWidget* m_sheet;
    QVBoxLayout* m_rows;
};
