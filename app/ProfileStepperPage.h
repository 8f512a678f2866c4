#pragma once

#include <QFuture>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "CardDialog.h"

class BusyIndicator;
class DetailsStep;
class EducationalStep;
class ExamGoalsStep;
class HomeScreenProvider;
class NameVerificationStep;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StepperHeader;
class WelcomePage;

// The content of the profile completion dialog: a title line over either the
// welcome page or the stepper of four steps ("Details", "Educational",
// "Exam Goals", "Name Verification"). Each of the first three steps moves on
// only when its save reports success; the last hands over to the identity
// verification, whose reply closes the dialog. The dialog's state (the step
// position and the inputs of the first three steps) is new at every opening;
// what the home state object keeps (started flag, state and city, identity
// inputs) is not.
class ProfileStepperDialogContent final : public QWidget
{
    Q_OBJECT
public:
    enum Step {
        Details = 0,
        Educational = 1,
        ExamGoals = 2,
        NameVerification = 3,
    };

    explicit ProfileStepperDialogContent(HomeScreenProvider& home, QWidget* parent = nullptr);
    ~ProfileStepperDialogContent() override;

    int stepIndex() const { return m_stepIndex; }
    // "Details", "Educational", "Exam Goals", "Name Verification".
    static QString stepName(int index);

    // Opens a mail to the support address; a failure only reaches the debug output.
    static void _launchURL();

    // The advance rule for the step at position: check its form, save, and
    // move on when the save reports success. Ignored for a step not shown.
    void advance(int position);
    // One step back, without checking or saving.
    void goBack();

    // The window width this build measured, and the wide flag (over 600).
    int windowWidth() const;

    QLabel* titleLine() const { return m_titleLine; }
    WelcomePage* welcomePage() const { return m_welcome; }
    StepperHeader* header() const { return m_header; }
    DetailsStep* detailsStep() const { return m_details; }
    EducationalStep* educationalStep() const { return m_educational; }
    ExamGoalsStep* examGoalsStep() const { return m_goals; }
    NameVerificationStep* nameVerificationStep() const { return m_verification; }
    bool showsStepper() const;
    // "PREVIOUS" and "NEXT" under the Educational and Exam Goals steps.
    QPushButton* previousButton(int position) const;
    QPushButton* nextButton(int position) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NavigationRow
    {
        QWidget* row = nullptr;
        QPushButton* previous = nullptr;
        QPushButton* next = nullptr;
        BusyIndicator* busy = nullptr;
        QWidget* busyBox = nullptr;
    };

    QScrollArea* stepPage(QWidget* step, QWidget* below = nullptr);
    NavigationRow navigationRow(int position);
    bool savingAt(int position) const;
    bool validateAt(int position);
    QFuture<bool> saveAt(int position);
    void watchWindow();
    void refresh();

    HomeScreenProvider& m_home;
    int m_stepIndex = 0;
    int m_shownStep = -1;
    QLabel* m_titleLine;
    QStackedWidget* m_pages;
    WelcomePage* m_welcome;
    QWidget* m_stepper;
    QVBoxLayout* m_stepperLayout;
    StepperHeader* m_header;
    QStackedWidget* m_steps;
    DetailsStep* m_details;
    EducationalStep* m_educational;
    ExamGoalsStep* m_goals;
    NameVerificationStep* m_verification;
    NavigationRow m_educationalRow;
    NavigationRow m_goalsRow;
    QList<QScrollArea*> m_stepPages;
    QPointer<QWidget> m_watchedWindow;
};

// The white box that holds the content, centred over the app's window: the
// window's width divided by 1.8 wide and 0.85 of its height high. It has no
// close control and ignores taps beside it and Esc; the identity request
// closes it.
class ProfileStepperDialog final : public CardDialog
{
    Q_OBJECT
public:
    ProfileStepperDialog(HomeScreenProvider& home, QWidget* window);
    ~ProfileStepperDialog() override;

    // The dialog as HomeScreenProvider::showProfileStepperDialog opens it by name.
    static ProfileStepperDialog* fromRoute(HomeScreenProvider& home);

    ProfileStepperDialogContent* content() const { return m_content; }
    static QSize boxSize(const QSize& window);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ProfileStepperDialogContent* m_content;
};
