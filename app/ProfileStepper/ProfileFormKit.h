#pragma once

#include <QColor>
#include <QComboBox>
#include <QLayout>
#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

#include "Kit/Theme.h"
#include "PickerBox.h"

class BusyIndicator;
class QLabel;
class QLineEdit;
class QPushButton;
class TextFieldValue;

// The pieces the profile completion dialog's Details and Name Verification
// steps are built from: labelled outlined fields with an icon in front,
// pickers, the dialog's orange buttons and a wrapping row for field pairs.
namespace ProfileForm {

inline const QColor kOrange = Theme::kAccentDeep; // 0xFFEB7903, every primary button of the dialog
inline const QColor kTeal = Theme::kSplash;       // 0xFF1EB3BF
inline const QColor kPrimary = Theme::kPrimary;   // 0xFF233668
inline const QColor kError = Theme::kError;
inline constexpr QColor kGreen = Theme::kProfileGreen;
inline const QColor kIconGrey = Theme::kTextSubtle;

enum class Icon {
    Person,
    Phone,
    Mail,
    Home,
    Location,
    Landmark,
    Card,
    Badge,
    Calendar,
    VerifiedShield,
};

// A line icon on a 24-unit grid, drawn at twice the size for sharp scaling.
QPixmap icon(Icon kind, int size, const QColor& color);

// A white section title in the dialog's heading font.
QLabel* sectionTitle(const QString& title, QWidget* parent = nullptr);

// White text on orange: "Yes Proceed", "NEXT", "VERIFY", "START".
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
// Orange outline and text: " No, Mail Support", "PERVIOUS", "Previous".
QPushButton* outlinedButton(const QString& text, int pixelSize = 14, QWidget* parent = nullptr);

// A box of size holding indicator in its centre: it stands in for a button
// while the button's operation runs. Show and hide the box.
// The indicator takes the dialog's orange.
QWidget* busyBox(BusyIndicator* indicator, const QSize& size);

// Keeps an input and a shared text holder equal, whichever of them changes.
void bindText(QLineEdit* input, TextFieldValue& value);

// A label line, an outlined input with an icon in front and its hint, an
// optional character counter, and the check's message under it.
class Field final : public QWidget
{
    Q_OBJECT
public:
    Field(const QString& label, const QString& hint, std::optional<Icon> leading, QWidget* parent = nullptr);
    ~Field() override;

    QLineEdit* input() const { return m_input; }
    QString text() const;
    void setText(const QString& text);
    void setHint(const QString& hint);
    void setReadOnly(bool readOnly);
    // Read-only for typing but looking like an input: the page fills it
    // from a picker opened by a tap.
    void setTapOnly();

    // An empty message hides the line under the input.
    void setError(const QString& message);
    QString error() const;

    // At most length characters can be typed, with a counter under the input.
    void setMaxLength(int length);

private:
    void updateCounter();

    QLabel* m_label;
    QLineEdit* m_input;
    QLabel* m_counter = nullptr;
    QLabel* m_error;
};

// The form's drop-down: the app's picker in the form's font.
class ArrowComboBox final : public PickerBox
{
    Q_OBJECT
public:
    explicit ArrowComboBox(QWidget* parent = nullptr);
    ~ArrowComboBox() override;

    // Narrow enough for a narrow dialog: long entries and the hint are elided.
    QSize minimumSizeHint() const override;
};

// A label line, a picker that fills its width with a hint while nothing is
// chosen, and its message in red under it.
class Picker final : public QWidget
{
    Q_OBJECT
public:
    using Entry = QPair<QString, QString>; // label, value

    Picker(const QString& label, const QString& hint, QWidget* parent = nullptr);
    ~Picker() override;

    ArrowComboBox* combo() const { return m_combo; }
    // Replaces the entries only when they differ, so an open list is not reset
    // by every rebuild.
    void setEntries(const QList<Entry>& entries);
    // Marks the entry valued value, or none.
    void setValue(const std::optional<QString>& value);
    std::optional<QString> value() const;

    void setError(const QString& message);
    QString error() const;

Q_SIGNALS:
    // The student picked the entry valued value.
    void chosen(const QString& value);

private:
    QLabel* m_label;
    ArrowComboBox* m_combo;
    QLabel* m_error;
    QList<Entry> m_entries;
};

// Lays its items out left to right and starts a new line where the next item
// does not fit. A width-capped item takes its cap, a horizontally expanding
// one the whole line, any other its preferred width; none more than a line.
class WrapLayout final : public QLayout
{
public:
    WrapLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing);
    ~WrapLayout() override;

    // Centres each line instead of starting it at the left edge.
    void setCentred(bool centred) { m_centred = centred; }
    // Fills every line from edge to edge, so a column of such rows keeps one
    // right edge: an item given a minimum width is that wide at least and
    // shares its line's spare room with the items beside it; an item without
    // one takes a line of its own.
    void setFilled(bool filled) { m_filled = filled; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    static int widthOf(QLayoutItem* item, int lineWidth);
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal;
    int m_vertical;
    bool m_centred = false;
    bool m_filled = false;
};

} // namespace ProfileForm
