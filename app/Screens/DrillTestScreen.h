#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class BusyIndicator;
class CardDialog;
class DrillState;
class MenueProveder;
class Navigator;
class QGridLayout;
class QLabel;
class QStackedLayout;
class ChoiceTile;
class DrillStatusBar;
class DrillDots;
class CountdownRing;

// The page of a drill: its progress segments, the question, the countdown
// ring, the choice tiles and the dot row, drawn from the drill's state. A tap
// on a tile is the answer step; the back request asks first.
class DrillTestScreen : public QWidget
{
    Q_OBJECT
public:
    ~DrillTestScreen() override;

    // The text a tile or the question card shows: as sent on the desktop,
    // first letter capital and the rest small on the mobile form.
    static QString displayText(const QString& text, bool capitalise);

    const QList<ChoiceTile*>& tiles() const { return m_tiles; }
    QLabel* questionLabel() const { return m_question; }
    CountdownRing* ring() const { return m_ring; }
    DrillStatusBar* statusBar() const { return m_bar; }
    // "Are you sure you want to go back": "No" stays, "Yes" stops the drill
    // and returns to the shell's Home.
    CardDialog* showExitDialog();

protected:
    DrillTestScreen(DrillState& drill, MenueProveder& menu, Navigator* navigator, bool capitaliseOnMobile,
                    const QString& name, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildTiles();
    // The arrows move the focus from tile to tile as they lie in the grid;
    // true when the key was one of them and a tile had the focus.
    bool moveAmongTiles(int key);

    DrillState& m_drill;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    bool m_capitalise;
    bool m_mobile;
    QWidget* m_back = nullptr; // the mobile app bar's back arrow
    QStackedLayout* m_stack;
    DrillStatusBar* m_bar;
    QLabel* m_question;
    CountdownRing* m_ring;
    QGridLayout* m_grid;
    QList<ChoiceTile*> m_tiles;
    QStringList m_shownChoices;
    // The tile that had the focus when the spinner took the tiles' place.
    qsizetype m_keyedTile = -1;
    DrillDots* m_dots;
};

// A choice: white, green when tapped and right, red when tapped and wrong;
// framed green when it is the revealed answer. Tab reaches it; Enter or Space
// taps it.
class ChoiceTile final : public QWidget
{
    Q_OBJECT
public:
    enum class Fill { White, Right, Wrong };

    ChoiceTile(const QString& text, std::function<void()> tapped, QWidget* parent = nullptr);
    ~ChoiceTile() override;

    void setLook(Fill fill, bool framed);
    Fill fill() const { return m_fill; }
    bool isFramed() const { return m_framed; }
    const QString& text() const { return m_text; }
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    QString m_text;
    std::function<void()> m_tapped;
    Fill m_fill = Fill::White;
    bool m_framed = false;
};

// One equal segment per question: green when answered, grey otherwise.
class DrillStatusBar final : public QWidget
{
    Q_OBJECT
public:
    explicit DrillStatusBar(QWidget* parent = nullptr);
    void setStatus(const QList<int>& status);
    const QList<int>& status() const { return m_status; }
    int greenCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_status;
};

// One dot per question: a larger green dot when answered, a smaller grey one otherwise.
class DrillDots final : public QWidget
{
    Q_OBJECT
public:
    explicit DrillDots(QWidget* parent = nullptr);
    void setStatus(const QList<int>& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    QList<int> m_status;
};

// The countdown: an arc over the remaining fraction, the seconds left inside.
class CountdownRing final : public QWidget
{
    Q_OBJECT
public:
    explicit CountdownRing(QWidget* parent = nullptr);
    void setValue(double fraction, int seconds);
    int seconds() const { return m_seconds; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
    int m_seconds = 0;
};
