#pragma once

#include <QFuture>
#include <QStringList>
#include <QWidget>

#include "Provider/HomeScreenProvider.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QVBoxLayout;
namespace ProfileForm {
class Field;
class Picker;
} // namespace ProfileForm

// The Educational step of the profile completion dialog: 10th and 12th board
// results, graduation, professional degree and extra-curricular activities,
// in four teal sections. The dialog decides when to check and save; the
// values live in this widget, which lives as long as the dialog, so they
// survive moving back and forth between the steps.
class EducationalStep final : public QWidget
{
    Q_OBJECT
public:
    explicit EducationalStep(HomeScreenProvider& home, QWidget* parent = nullptr);
    ~EducationalStep() override;

    // The step's checks; shows each failing field's message. True when all pass.
    bool validate();
    // Sends every value in one request; true when the service reports success.
    QFuture<bool> save(QObject* context);

    // Half-width fields are windowWidth / 4.4 wide at least from a window
    // width of 500 on, a pair sharing its line to the step's right edge, and
    // take the whole width below it. The step follows the width of
    // the window it is shown in by itself; the dialog may also pass it.
    void setWindowWidth(int windowWidth);

    // The values as the save passes them, text fields as they stand.
    HomeScreenProvider::EducationalBackground values() const;

    // "CBSE", "ICSE", "State Board".
    static const QStringList& boardOptions();

private:
    struct Section;
    Section section(const QString& title);
    ProfileForm::Field* field(const QString& name, const QString& label, const QString& hint, const QPixmap& icon);
    ProfileForm::Picker* boardPicker(const QString& name, const QPixmap& icon, QString& board);
    QWidget* pair(ProfileForm::Field* first, ProfileForm::Field* second);
    void setProfessionalDegreeStatus(const QString& status);
    void setExtraCurricular(bool on);
    // The degrees field is shown, and checked, for "Completed" and "Pursuing".
    bool degreesAsked() const;

    HomeScreenProvider& m_home;
    QString m_tenthBoard;
    QString m_twelfthBoard;
    QString m_professionalDegreeStatus;
    bool m_extraCurricular = false;

    ProfileForm::Picker* m_tenthBoardPicker;
    ProfileForm::Field* m_tenthYear;
    ProfileForm::Field* m_tenthScore;
    ProfileForm::Picker* m_twelfthBoardPicker;
    ProfileForm::Field* m_twelfthStream;
    ProfileForm::Field* m_twelfthYear;
    ProfileForm::Field* m_twelfthScore;
    ProfileForm::Field* m_graduationDegree;
    ProfileForm::Field* m_graduationUniversity;
    ProfileForm::Field* m_graduationCollege;
    ProfileForm::Field* m_graduationYear;
    ProfileForm::Field* m_graduationScore;
    QButtonGroup* m_statusGroup;
    QLabel* m_degreesLabel;
    ProfileForm::Field* m_degrees;
    QAbstractButton* m_extraSwitch;
    ProfileForm::Field* m_extraDetails;
    QList<QWidget*> m_halfWidth;
    QList<QVBoxLayout*> m_sectionBodies;
    int m_windowWidth = -1;
};
