#pragma once

#include <QDate>
#include <QWidget>

#include "CardDialog.h"

class BusyIndicator;
class HomeScreenProvider;
class QCalendarWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
namespace ProfileForm {
class Field;
class Picker;
} // namespace ProfileForm

// The last step of the profile completion dialog: a chooser page for the
// identity document and the form page of the chosen kind. Which page shows,
// the kind and the inputs live in the home state object, so they are found
// again when the dialog opens next. "VERIFY" hands over to the identity
// request, which closes the dialog when the service answers.
class NameVerificationStep final : public QWidget
{
    Q_OBJECT
public:
    enum class Page {
        Chooser,
        Aadhaar,
        VoterId,
        DrivingLicense,
    };

    explicit NameVerificationStep(HomeScreenProvider& home, QWidget* parent = nullptr);
    ~NameVerificationStep() override;

    // The wide flag (window wider than 600) sets the chooser's text size.
    void setWide(bool wide);

    Page page() const { return m_page; }
    ProfileForm::Picker* methodPicker() const { return m_method; }
    QPushButton* nextButton() const { return m_next; }
    ProfileForm::Field* aadhaarNumber() const { return m_aadhaar; }
    ProfileForm::Field* holderName() const { return m_holderName; }
    ProfileForm::Field* epicNumber() const { return m_epic; }
    ProfileForm::Field* dlNumber() const { return m_dlNumber; }
    ProfileForm::Field* dateOfBirth() const { return m_dob; }
    // The back and "VERIFY" buttons of a form page.
    QPushButton* backButton(Page page) const;
    QPushButton* verifyButton(Page page) const;
    QLabel* messageLabel(Page page) const;

    // Opens the date picker of the date of birth field, as a tap on it does.
    void pickDateOfBirth();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct FormPage
    {
        QWidget* page = nullptr;
        QLabel* message = nullptr;
        QPushButton* back = nullptr;
        QPushButton* verify = nullptr;
        BusyIndicator* busy = nullptr;
        QWidget* busyBox = nullptr;
    };

    QWidget* buildChooser();
    FormPage buildForm(const QString& title, const QList<ProfileForm::Field*>& inputs, const QString& backText,
                       bool busyReplacesVerify);
    const FormPage& form(Page page) const;
    void refresh();
    bool validateForm();
    void verify();

    HomeScreenProvider& m_home;
    QStackedWidget* m_pages;
    QLabel* m_paragraph = nullptr;
    ProfileForm::Picker* m_method = nullptr;
    QPushButton* m_next = nullptr;
    ProfileForm::Field* m_aadhaar;
    ProfileForm::Field* m_holderName;
    ProfileForm::Field* m_epic;
    ProfileForm::Field* m_dlNumber;
    ProfileForm::Field* m_dob;
    FormPage m_aadhaarPage;
    FormPage m_voterPage;
    FormPage m_licensePage;
    Page m_page = Page::Chooser;
    bool m_wide = true;
};

// The date picker of the date of birth field: any day from 1 January 1900
// to today, opening on 1 January 2000.
class DateOfBirthPicker final : public CardDialog
{
    Q_OBJECT
public:
    explicit DateOfBirthPicker(QWidget* window);
    ~DateOfBirthPicker() override;

    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    void picked(const QDate& date);

private:
    QCalendarWidget* m_calendar;
};
