#pragma once

#include <QWidget>

#include <functional>

class PillButton;

// The shared controls that test cards, syllabus rows, lists and analyses use,
// so one action looks the same on every page. Each is built from its fields,
// calls its one tap action and keeps no state. Most buttons show their own
// fixed text whatever label the caller passes; only ElevatedButtonWidget3
// reads it.

using TapAction = std::function<void()>;

// Base of the labelled buttons: a pill that calls the action on a click.
class TapButtonWidget : public QWidget
{
    Q_OBJECT
public:
    TapButtonWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
    ~TapButtonWidget() override;

    const QString& label() const { return m_label; }
    PillButton* button() const { return m_button; }

private:
    QString m_label;
    TapAction m_onTap;
    PillButton* m_button;
};

// Orange pill with a play icon: "Start".
class ElevatedButtonStartWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonStartWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Grey pill with a lock icon: "Start" on a test the student may not take yet.
class ElevatedButtonStartLockWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonStartLockWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Orange outline with a pause icon: "Resume".
class ElevatedButtonContinueWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonContinueWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Orange outline: "Review test" (the solutions review).
class ElevatedButtonAnayWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonAnayWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Orange-outlined round button with the analysis image, no text.
class ElevatedButtonReviewWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonReviewWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Purple outline: "Review test" in the syllabus lists.
class ElevatedButtonReviewSyllabusWidget final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonReviewSyllabusWidget(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// The syllabus row's round button: a bar chart for exactly "Analyse", else play.
class ElevatedButtonWidget3 final : public TapButtonWidget
{
    Q_OBJECT
public:
    ElevatedButtonWidget3(const QString& label, TapAction onTap, QWidget* parent = nullptr);
};

// Folder image over "No data found", in a box of height / 1.1.
class emptyContaner final : public QWidget
{
    Q_OBJECT
public:
    explicit emptyContaner(qreal height, QWidget* parent = nullptr);
};

// The same empty state in a box of height / 1.5.
class emptyContaner2 final : public QWidget
{
    Q_OBJECT
public:
    explicit emptyContaner2(qreal height, QWidget* parent = nullptr);
};

// A centred, indeterminate circular progress indicator.
class LoaderScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit LoaderScreen(QWidget* parent = nullptr);
};

// Shown in place of a leaderboard until three days after the test date.
class showAccesScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit showAccesScreen(QWidget* parent = nullptr);

    static QString noticeText();
};

// The right and wrong answer marks; each call makes a new mark.
class ElevatedButtonWidget final
{
public:
    ElevatedButtonWidget() = delete;
    static QWidget* rightIcon(QWidget* parent = nullptr);
    static QWidget* cancelIcon(QWidget* parent = nullptr);
};
