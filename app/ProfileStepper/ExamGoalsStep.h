#pragma once

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QWidget>

class HomeScreenProvider;
class QCheckBox;
class QLabel;
class QVBoxLayout;
namespace ProfileForm {
class Field;
}

// The Exam Goals step of the profile completion dialog: ticks for the exams
// prepared for and for the exams already taken, and a score (and, for most
// exams, a percentile) for each exam taken. The dialog decides when to check
// and save; the values live in this widget, which lives as long as the
// dialog, so they survive moving back and forth between the steps.
class ExamGoalsStep final : public QWidget
{
    Q_OBJECT
public:
    // An exam taken before, with what the student typed for it.
    struct TakenExam
    {
        QString name;
        QString score;
        QString percentile;
    };

    // The four texts the save sends: compact JSON, in ticking order.
    struct GoalTexts
    {
        QString targetedExams;   // ["XAT","CAT"]
        QString takenExams;      // ["CAT","NMAT"]
        QString examScores;      // {"CAT":"98","NMAT":"210"}
        QString examPercentiles; // {"CAT":"99.1","NMAT":""}
    };

    explicit ExamGoalsStep(HomeScreenProvider& home, QWidget* parent = nullptr);
    ~ExamGoalsStep() override;

    // The step's checks; shows each failing input's message. True when all pass.
    bool validate();
    // Sends the four answers; true when the service reports success.
    QFuture<bool> save(QObject* context);

    // Texts are 14 high when the window is wider than 600, else 12. The step
    // follows the width of the window it is shown in by itself; the dialog
    // may also pass it.
    void setWindowWidth(int windowWidth);

    // "CET", "CAT", "NMAT", "SNAP", "CMAT", "XAT", "GMAT".
    static const QStringList& examOptions();
    // NMAT and GMAT give a score only.
    static bool hasPercentile(const QString& exam);
    static GoalTexts goalTexts(const QStringList& targeted, const QList<TakenExam>& taken);

    const QStringList& targetedExams() const { return m_targeted; }
    const QList<TakenExam>& takenExams() const { return m_taken; }

private:
    struct Row
    {
        QWidget* widget = nullptr;
        ProfileForm::Field* score = nullptr;
        ProfileForm::Field* percentile = nullptr;
        QList<QLabel*> labels; // "<exam> Score", "<exam> Percentile"
    };

    QWidget* tickList(const QString& name, QList<QCheckBox*>& ticks);
    void setTargeted(const QString& exam, bool on);
    void setTaken(const QString& exam, bool on);
    Row makeRow(const QString& exam);
    void applySizes();
    int takenIndex(const QString& exam) const;

    HomeScreenProvider& m_home;
    QStringList m_targeted;
    QList<TakenExam> m_taken;
    QList<Row> m_rows; // one per taken exam, in the same order
    QList<QCheckBox*> m_targetTicks;
    QList<QCheckBox*> m_takenTicks;
    QLabel* m_targetHeading;
    QLabel* m_notice;
    QLabel* m_takenHeading;
    QVBoxLayout* m_rowsLayout;
    int m_windowWidth = -1;
};
