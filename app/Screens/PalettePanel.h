#pragma once

#include <QWidget>

#include <optional>

class PaletteLegend;
class QLabel;
class QScrollArea;
class QuestionPalette;
class StartTestProveder;

// The question palette with its legend: the desktop exam screen's right-hand
// panel (with the student's avatar and name) and the mobile drawer (without).
class PalettePanel final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop,
        Mobile,
    };

    explicit PalettePanel(Form form, QWidget* parent = nullptr);
    ~PalettePanel() override;

    // Shows the session's palette lists and tiles; sectionName, when given,
    // fills the section box of a sectioned test.
    void showSession(const StartTestProveder& session, const std::optional<QString>& sectionName);

    PaletteLegend* legend() const { return m_legend; }
    QuestionPalette* questionPalette() const { return m_palette; }
    QLabel* sectionBox() const { return m_section; }

Q_SIGNALS:
    void tileClicked(int index);

private:
    PaletteLegend* m_legend;
    QLabel* m_section;
    QuestionPalette* m_palette;
    QScrollArea* m_scroll;
};
