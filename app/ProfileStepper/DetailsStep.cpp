/*
 * Lays out the address form and keeps it in step with the profile held by the home provider.
 * Picker choices are written into that profile, and the provider's changed signal runs refresh(),
 * which fills both pickers again and swaps in progress or failure widgets. The typed address,
 * landmark and zip code stay in their fields until save() reads them. The proceed button only
 * emits a signal, so whoever receives it has to call validate() before save(), which checks
 * nothing itself.
 */
#include "ProfileStepper/DetailsStep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "Provider/HomeScreenProvider.h"
#include "Widgets/LoadFailurePanel.h"

using ProfileForm::Field;
using ProfileForm::Icon;
using ProfileForm::Picker;

namespace {

constexpr int kPairSpacing = 16;

// Two half-width items side by side, wrapping onto two lines when the step
// is too narrow for both.
QWidget* pairRow(QWidget* first, QWidget* second)
{
    auto* row = new QWidget;
    auto* layout = new ProfileForm::WrapLayout(row, kPairSpacing, 12);
    layout->setFilled(true);
    layout->addWidget(first);
    layout->addWidget(second);
    return row;
}

// An absent choice and an empty one both count as nothing chosen. The optional is tested first, so
// it is not dereferenced when it holds no value.
bool hasText(const std::optional<QString>& value)
{
    return value && !value->isEmpty();
}

} // namespace

// The widgets start without a parent and get one when the layouts below take them in. A new widget
// must therefore be placed in a layout too, or it will not be deleted with the step.
DetailsStep::DetailsStep(HomeScreenProvider& home, QWidget* parent)
    : QWidget(parent), m_home(home),
      m_firstName(new Field(QStringLiteral("First Name"), QStringLiteral("First Name"), Icon::Person)),
      m_lastName(new Field(QStringLiteral("Last Name"), QStringLiteral("Last Name"), Icon::Person)),
      m_contact(new Field(QStringLiteral("Contact Number"), QStringLiteral("Contact Number *"), Icon::Phone)),
      m_email(new Field(QStringLiteral("Email"), QStringLiteral("Email ID *"), Icon::Mail)),
      m_address(new Field(QStringLiteral("Address"), QStringLiteral("Address *"), Icon::Location)),
      m_landmark(new Field(QStringLiteral("Landmark"), QStringLiteral("Landmark *"), Icon::Landmark)),
      m_state(new Picker(QStringLiteral("State/Province"), QStringLiteral("State/Province"))),
      m_city(new Picker(QStringLiteral("City"), QStringLiteral("City"))),
      m_citiesBusy(new BusyIndicator(nullptr, 28)), m_cityBusyBox(new QWidget),
      m_statesBusy(new BusyIndicator(nullptr, 28)), m_stateBusyBox(new QWidget),
      m_statesFailed(
          new LoadFailurePanel(QStringLiteral("The states could not be loaded."), [this] { m_home.getState(); })),
      m_citiesFailed(new LoadFailurePanel(QStringLiteral("The cities could not be loaded."),
                                          [this] {
                                              // The state is read when Retry is pressed, not when
                                              // the panel is built, so the request follows the
                                              // current choice. With no state chosen, nothing is
                                              // asked for.
                                              if (const auto state = m_home.profile().selectedState())
                                                  m_home.getCity(*state);
                                          })),
      m_zip(new Field(QStringLiteral("Zip Code / Postal Code *"), QStringLiteral("Zip Code / Postal Code  *"),
                      Icon::Home)),
      m_mail(ProfileForm::outlinedButton(QStringLiteral(" No, Mail Support"))),
      m_proceed(ProfileForm::primaryButton(QStringLiteral("Yes Proceed"))),
      m_saving(new BusyIndicator(nullptr, 32))
{
    setObjectName(QStringLiteral("DetailsStep"));
    m_firstName->setObjectName(QStringLiteral("firstName"));
    m_lastName->setObjectName(QStringLiteral("lastName"));
    m_contact->setObjectName(QStringLiteral("contactNumber"));
    m_email->setObjectName(QStringLiteral("email"));
    m_address->setObjectName(QStringLiteral("address"));
    m_landmark->setObjectName(QStringLiteral("landmark"));
    m_state->setObjectName(QStringLiteral("statePicker"));
    m_city->setObjectName(QStringLiteral("cityPicker"));
    m_citiesBusy->setObjectName(QStringLiteral("citiesLoading"));
    m_zip->setObjectName(QStringLiteral("zipCode"));
    m_mail->setObjectName(QStringLiteral("mailSupport"));
    m_proceed->setObjectName(QStringLiteral("proceed"));
    m_saving->setObjectName(QStringLiteral("addressSaving"));

    // The name, contact number and e-mail as stored at sign-in; locked here.
    m_firstName->setText(Constant::firstName);
    m_lastName->setText(Constant::lastName);
    m_contact->setText(Constant::mobile);
    m_email->setText(Constant::userEmail);
    for (Field* locked : {m_firstName, m_lastName, m_contact, m_email}) {
        locked->setReadOnly(true);
        // setText() leaves the cursor at the end, which scrolls a long value out of view; position
        // 0 shows its beginning.
        locked->input()->setCursorPosition(0);
    }
    m_contact->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The hint steers an on-screen keyboard and does not filter typed characters; validate() asks
    // only that the zip code is not empty.
    m_zip->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    auto* notice =
        new QLabel(QStringLiteral("Please review and confirm your details. Your name,email & contact number "
                                  "is locked and cannot be edited."));
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    notice->setFont(AppFont::footnote());
    notice->setStyleSheet(QStringLiteral("color: %1; background: %2; border-left: 3px solid %3;"
                                         " padding: 8px 10px;")
                              .arg(Theme::css(Theme::kTextNotice), Theme::css(Theme::kNoticeBackground),
                                   Theme::css(Theme::kSplash)));

    // A picker's place holds a centred progress indicator while its list
    // loads, and says so with a retry when the list could not be loaded, so
    // the step can still be finished.
    m_statesFailed->setObjectName(QStringLiteral("statesFailed"));
    m_citiesFailed->setObjectName(QStringLiteral("citiesFailed"));
    m_statesBusy->setObjectName(QStringLiteral("statesLoading"));
    const auto pickerColumn = [](ProfileForm::Picker* picker, BusyIndicator* busy, QWidget* busyBox,
                                 QWidget* failed) {
        auto* busyLayout = new QVBoxLayout(busyBox);
        busyLayout->setContentsMargins(0, 0, 0, 0);
        busyLayout->addWidget(busy, 0, Qt::AlignCenter);
        busy->setColor(ProfileForm::kTeal);
        // At least as tall as the picker it replaces, so the rows below do not jump up while the
        // smaller indicator is shown.
        busyBox->setMinimumHeight(picker->sizeHint().height());
        auto* column = new QWidget;
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(picker);
        layout->addWidget(busyBox);
        layout->addWidget(failed);
        return column;
    };
    QWidget* stateColumn = pickerColumn(m_state, m_statesBusy, m_stateBusyBox, m_statesFailed);
    QWidget* cityColumn = pickerColumn(m_city, m_citiesBusy, m_cityBusyBox, m_citiesFailed);

    auto* question = new QLabel(QStringLiteral("Are these details correct?"));
    question->setObjectName(QStringLiteral("question"));
    question->setFont(AppFont::bodyLarge(QFont::DemiBold));
    question->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    question->setWordWrap(true);

    auto* buttons = new QWidget;
    auto* buttonLayout = new ProfileForm::WrapLayout(buttons, 12, 10);
    buttonLayout->addWidget(m_mail);
    buttonLayout->addWidget(m_proceed);
    // Takes the proceed button's place during a save and is given that button's size hint. It must
    // exist before the first refresh() below, which sets its visibility.
    m_savingBox = ProfileForm::busyBox(m_saving, m_proceed->sizeHint());
    buttonLayout->addWidget(m_savingBox);
    // Each button is pinned to the width its text needs now; changing the text or font later would
    // not widen it.
    m_mail->setFixedWidth(m_mail->sizeHint().width());
    m_proceed->setFixedWidth(m_proceed->sizeHint().width());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(notice);
    layout->addWidget(pairRow(m_firstName, m_lastName));
    layout->addWidget(pairRow(m_contact, m_email));
    layout->addWidget(m_address);
    layout->addWidget(m_landmark);
    layout->addWidget(pairRow(stateColumn, cityColumn));
    layout->addWidget(m_zip);
    layout->addSpacing(4);
    layout->addWidget(question);
    layout->addWidget(buttons);
    layout->addStretch();
    // The columns are listed in place of the pickers, because a picker is hidden while its list
    // loads or has failed. The minimum width then holds for whichever widget the column shows.
    m_halfWidth = {m_firstName, m_lastName, m_contact, m_email, stateColumn, cityColumn};

    connect(m_state, &Picker::chosen, this, [this](const QString& name) {
        // A state without a name has no cities to ask for and counts as no choice.
        if (name.isEmpty()) {
            m_home.profile().setSelectedState(std::nullopt);
            return;
        }
        // Stored before the request goes out, so the retry of the cities panel and validate() both
        // find the state just chosen.
        m_home.profile().setSelectedState(name);
        m_home.getCity(name);
        m_home.notifyListeners();
    });
    connect(m_city, &Picker::chosen, this,
            [this](const QString& name) { m_home.profile().setSelectedCity(name); });
    connect(m_proceed, &QPushButton::clicked, this, &DetailsStep::proceedRequested);
    connect(m_mail, &QPushButton::clicked, this, &DetailsStep::mailSupportRequested);
    connect(&m_home, &HomeScreenProvider::changed, this, &DetailsStep::refresh);
    // Until a width has been recorded, 1280 stands in, giving each half-width item a minimum of
    // int(1280 / 4.3) = 297. This call has to follow the filling of m_halfWidth: the width is
    // remembered, and a second call with the same one would return early without touching the
    // items.
    setWindowWidth(Constant::screenWidth > 0 ? int(Constant::screenWidth) : 1280);
    // The signal reports later changes only, so the lists and choices already in the profile are
    // shown by this direct call.
    refresh();
}

DetailsStep::~DetailsStep() = default;

// The minimum jumps at 500: a window of 500 gives int(500 / 4.3) = 116, one of 499 gives 0. The
// stored width starts at -1, so the constructor's call is not taken for a repeat.
void DetailsStep::setWindowWidth(int windowWidth)
{
    if (windowWidth == m_windowWidth)
        return;
    m_windowWidth = windowWidth;
    // A half-width item is its share of the window wide at least; the two of
    // a pair then fill their line, so they end where the full-width fields
    // do. Below 500, and where a pair does not fit, each takes a whole line.
    for (QWidget* item : std::as_const(m_halfWidth))
        item->setMinimumWidth(windowWidth >= 500 ? int(windowWidth / 4.3) : 0);
    // A pair that moves onto two lines makes the step taller, so the layout around it has to ask
    // for the size again.
    updateGeometry();
}

void DetailsStep::refresh()
{
    QList<Picker::Entry> states;
    // A state without a name stays in the list with the text "null" and an empty string beside it.
    // The empty string is what the handler of the state picker takes as no choice.
    for (const StateList& entry : m_home.profile().states())
        states.append({entry.name.value_or(QStringLiteral("null")), entry.name.value_or(QString())});
    // The entries go in before the value, so that the choice is set against the new list and not
    // the old one.
    m_state->setEntries(states);
    m_state->setValue(m_home.profile().selectedState());

    // A city record without a name cannot be chosen: it is left out.
    QList<Picker::Entry> cities;
    for (const CityList& entry : m_home.profile().cities()) {
        if (entry.city)
            cities.append({*entry.city, *entry.city});
    }
    m_city->setEntries(cities);
    m_city->setValue(m_home.profile().selectedCity());
    const HomeProfile& profile = m_home.profile();
    // Loading wins over an earlier failure, so a retry shows the indicator even if the failed flag
    // is still set. Exactly one of picker, indicator and panel is visible: neither flag gives the
    // picker, failed alone the panel, and loading the indicator. The cities below follow the same
    // rule.
    const bool statesFailed = profile.statesFailed() && !profile.statesLoading();
    m_state->setVisible(!profile.statesLoading() && !statesFailed);
    m_stateBusyBox->setVisible(profile.statesLoading());
    m_statesFailed->setVisible(statesFailed);
    const bool citiesFailed = profile.citiesFailed() && !profile.citiesLoading();
    m_city->setVisible(!profile.citiesLoading() && !citiesFailed);
    m_cityBusyBox->setVisible(profile.citiesLoading());
    m_citiesFailed->setVisible(citiesFailed);

    // With the button hidden, a second click cannot ask for another save while one is running.
    m_proceed->setVisible(!m_home.profile().addressSaving());
    m_savingBox->setVisible(m_home.profile().addressSaving());
}

// Each check runs even after one has failed, because &= does not stop early as && would. An empty
// address and an empty zip code therefore both show their messages in one pass. A field that
// passes gets an empty message, which clears the one from an earlier attempt.
bool DetailsStep::validate()
{
    const auto check = [](auto* field, bool fails, const QString& message) {
        field->setError(fails ? message : QString());
        return !fails;
    };
    bool valid = true;
    // This field and the e-mail are read-only, so an error on them concerns the value stored at
    // sign-in, not something typed here.
    valid &= check(m_contact, m_contact->text().isEmpty(), QStringLiteral("Contact number is required"));
    valid &= check(m_email, !m_email->text().contains(QLatin1Char('@')), QStringLiteral("Enter valid email"));
    valid &= check(m_address, m_address->text().isEmpty(), QStringLiteral("Address is required"));
    valid &= check(m_landmark, m_landmark->text().isEmpty(), QStringLiteral("Landmark is required"));
    // The profile is asked and not the picker, since save() sends the profile's state and city.
    valid &= check(m_state, !hasText(m_home.profile().selectedState()), QStringLiteral("Please select a state"));
    valid &= check(m_city, !hasText(m_home.profile().selectedCity()), QStringLiteral("Please select a city"));
    valid &= check(m_zip, m_zip->text().isEmpty(), QStringLiteral("Zip Code is required"));
    return valid;
}

// City goes before state in this call. Both have the same type, so the compiler would not notice a
// swap.
QFuture<bool> DetailsStep::save(QObject* context)
{
    return m_home.updateStudentAddress(context, m_address->text(), m_landmark->text(),
                                       m_home.profile().selectedCity(), m_home.profile().selectedState(),
                                       m_zip->text());
}
