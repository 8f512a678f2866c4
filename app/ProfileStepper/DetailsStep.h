#pragma once

#include <QFuture>
#include <QWidget>

class BusyIndicator;
class HomeScreenProvider;
class LoadFailurePanel;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace ProfileForm {
class Field;
class Picker;
} // namespace ProfileForm

// The first step of the profile completion dialog: the student's name,
// contact number and e-mail as stored at sign-in (read-only), and the postal
// address. The state and city pickers work on the home state object's lists
// and choices, so a choice survives the dialog. "Yes Proceed" asks the
// dialog to check and save; " No, Mail Support" asks it to open the support
// mail instead.
class DetailsStep final : public QWidget
{
    Q_OBJECT
public:
    explicit DetailsStep(HomeScreenProvider& home, QWidget* parent = nullptr);
    ~DetailsStep() override;

    // The step's checks; shows each failing field's message. True when all pass.
    bool validate();
    // Sends the address with the chosen city and state names.
    QFuture<bool> save(QObject* context);

    // Half-width fields are windowWidth / 4.3 wide at least from a window
    // width of 500 on, a pair sharing its line to the step's right edge, and
    // take the whole width below it.
    void setWindowWidth(int windowWidth);

    ProfileForm::Field* firstName() const { return m_firstName; }
    ProfileForm::Field* lastName() const { return m_lastName; }
    ProfileForm::Field* contactNumber() const { return m_contact; }
    ProfileForm::Field* email() const { return m_email; }
    ProfileForm::Field* address() const { return m_address; }
    ProfileForm::Field* landmark() const { return m_landmark; }
    ProfileForm::Field* zipCode() const { return m_zip; }
    ProfileForm::Picker* statePicker() const { return m_state; }
    ProfileForm::Picker* cityPicker() const { return m_city; }
    // Shown in a picker's place when its list could not be loaded, with Retry.
    LoadFailurePanel* statesFailure() const { return m_statesFailed; }
    LoadFailurePanel* citiesFailure() const { return m_citiesFailed; }
    QPushButton* proceedButton() const { return m_proceed; }
    QPushButton* mailSupportButton() const { return m_mail; }

Q_SIGNALS:
    void proceedRequested();
    void mailSupportRequested();

private:
    void refresh();

    HomeScreenProvider& m_home;
    ProfileForm::Field* m_firstName;
    ProfileForm::Field* m_lastName;
    ProfileForm::Field* m_contact;
    ProfileForm::Field* m_email;
    ProfileForm::Field* m_address;
    ProfileForm::Field* m_landmark;
    ProfileForm::Picker* m_state;
    ProfileForm::Picker* m_city;
    BusyIndicator* m_citiesBusy;
    QWidget* m_cityBusyBox;
    BusyIndicator* m_statesBusy;
    QWidget* m_stateBusyBox;
    LoadFailurePanel* m_statesFailed;
    LoadFailurePanel* m_citiesFailed;
    ProfileForm::Field* m_zip;
    QPushButton* m_mail;
    QPushButton* m_proceed;
    BusyIndicator* m_saving;
    QWidget* m_savingBox;
    QList<QWidget*> m_halfWidth;
    int m_windowWidth = -1;
};
