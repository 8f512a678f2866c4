/*
 * Puts the identity check on a stack of four pages, a chooser and three document forms, and
 * defines the calendar dialog for the date of birth. The state behind the pages is kept in
 * HomeScreenProvider: a pick, a button or typed text changes that state, its changed signal runs
 * refresh(), and refresh() selects the page and copies the state into the widgets. The inputs are
 * tied to the state's text values with bindText(), in both directions. VERIFY runs validateForm()
 * on the visible form and passes the outcome to submitIdentityForm(). The pages have to exist
 * before the first refresh().
 */
#include "ProfileStepper/NameVerificationStep.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "Provider/HomeScreenProvider.h"
#include "State/TextFieldValue.h"
#include "TickSource.h"

using ProfileForm::Field;
using ProfileForm::Icon;
using ProfileForm::Picker;

namespace {

// refresh() compares the selected kind with these two texts exactly. Any other text, and an unset
// kind too, leads to the driving license form, so a changed spelling here would silently open the
// wrong page.
const QString kAadhaar = QStringLiteral("Aadhaar");
const QString kVoterId = QStringLiteral("Voter ID");

// Escapes the text, so that characters such as an ampersand show as themselves in a rich text
// label, and wraps it in a span when a style is given. The style goes in unescaped and has to be
// valid CSS. Both markers are filled by one arg call, so a percent sign with a digit inside the
// text is not replaced in turn.
QString run(const QString& text, const QString& style = QString())
{
    const QString escaped = text.toHtmlEscaped();
    return style.isEmpty() ? escaped : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped);
}

QString chooserParagraph()
{
    // The line breaks are real markup and are joined on outside run(), which would escape them
    // into visible text.
    const QString breaks = QStringLiteral("<br><br>");
    return run(QStringLiteral("And finally... "), QStringLiteral("font-weight:700")) +
           run(QStringLiteral("just a quick, simple and secure verification. 🔒🛡")) + breaks +
           run(QStringLiteral("To avoid profile duplication - in case you delete your account by mistake - and to "
                              "provide you a smoother experience, ")) +
           run(QStringLiteral("we ask for a simple name verification with a basic ID check."),
               QStringLiteral("font-weight:500")) +
           breaks + run(QStringLiteral("🔒 P.S. "), QStringLiteral("font-weight:700")) +
           run(QStringLiteral("Your data stays private - we don’t retrieve, store or misuse any critical "
                              "information."),
               QStringLiteral("font-style:italic")) +
           breaks +
           run(QStringLiteral("Thanks for trusting us - we're excited to help build your future! 🎓✨"),
               QStringLiteral("font-weight:600"));
}

// Centres content, which takes all the width its maximum allows.
QWidget* centred(QWidget* content)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The 1 : 1000 : 1 stretch gives the content nearly the whole width until it reaches its
    // maximum; what is left is shared by the two sides. Content capped at 420 in a box 700 wide
    // gets 420, with 140 on each side.
    layout->addStretch(1);
    layout->addWidget(content, 1000);
    layout->addStretch(1);
    return box;
}

} // namespace

// The fields are created without a parent. The layouts in buildForm() take them into the widget
// tree of this step, which deletes them with it.
NameVerificationStep::NameVerificationStep(HomeScreenProvider& home, QWidget* parent)
    : QWidget(parent), m_home(home), m_pages(new QStackedWidget(this)),
      m_aadhaar(new Field(QString(), QString(), Icon::Card)),
      m_holderName(new Field(QString(), QStringLiteral("Holder Name *"), Icon::Person)),
      m_epic(new Field(QString(), QStringLiteral("Epic Number *"), Icon::Badge)),
      m_dlNumber(new Field(QString(), QStringLiteral("DL Number *"), Icon::Card)),
      m_dob(new Field(QString(), QStringLiteral("Date of Birth *"), Icon::Calendar))
{
    setObjectName(QStringLiteral("NameVerificationStep"));
    m_aadhaar->setObjectName(QStringLiteral("aadhaarNumber"));
    m_holderName->setObjectName(QStringLiteral("holderName"));
    m_epic->setObjectName(QStringLiteral("epicNumber"));
    m_dlNumber->setObjectName(QStringLiteral("dlNumber"));
    m_dob->setObjectName(QStringLiteral("dateOfBirth"));

    // The hint asks on-screen keyboards for digits. The length limit also brings up the counter
    // under the field, for example 4/12 after four digits.
    m_aadhaar->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_aadhaar->setMaxLength(12);
    ProfileForm::bindText(m_aadhaar->input(), m_home.identity().aadhaarNumberController());
    ProfileForm::bindText(m_holderName->input(), m_home.identity().holderNameController());
    ProfileForm::bindText(m_epic->input(), m_home.identity().epicNumberController());
    ProfileForm::bindText(m_dlNumber->input(), m_home.identity().dlNumberController());
    ProfileForm::bindText(m_dob->input(), m_home.identity().dobController());
    // The date of birth comes from the date picker only.
    m_dob->setTapOnly();
    m_dob->input()->setCursor(Qt::PointingHandCursor);
    // A read-only line edit has no clicked signal, so eventFilter() watches for the tap that opens
    // the calendar.
    m_dob->input()->installEventFilter(this);

    // The order in which pages join the stack has to match the Page enum, because refresh() uses
    // the enum value as the stack index: chooser 0, Aadhaar 1, Voter ID 2, driving license 3.
    m_pages->addWidget(buildChooser());
    // The last argument asks for a progress box beside VERIFY. Just this form gets one; in the
    // other two busy and busyBox stay null.
    m_aadhaarPage =
        buildForm(QStringLiteral("Aadhaar Verification"), {m_aadhaar}, QStringLiteral("PERVIOUS"), true);
    m_voterPage = buildForm(QStringLiteral("Voter ID Verification"), {m_holderName, m_epic},
                            QStringLiteral("PERVIOUS"), false);
    m_licensePage = buildForm(QStringLiteral("Driving License Verification"), {m_dlNumber, m_dob},
                              QStringLiteral("Previous"), false);
    m_aadhaarPage.page->setObjectName(QStringLiteral("aadhaarPage"));
    m_voterPage.page->setObjectName(QStringLiteral("voterIdPage"));
    m_licensePage.page->setObjectName(QStringLiteral("drivingLicensePage"));
    // The loop keeps the enum's order for indexes 1 to 3. The pointers refer to the members
    // themselves, not to copies.
    for (const FormPage* page : {&m_aadhaarPage, &m_voterPage, &m_licensePage}) {
        m_pages->addWidget(page->page);
        // Going back changes the state, not the stack: refresh() shows the chooser when the
        // current step is 1, and the kind picked before is left as it was.
        connect(page->back, &QPushButton::clicked, this, [this] { m_home.profile().setCurrentStep(1); });
        connect(page->verify, &QPushButton::clicked, this, &NameVerificationStep::verify);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(&m_home, &HomeScreenProvider::changed, this, &NameVerificationStep::refresh);
    // The state may already hold a step, a kind and a message, so the widgets are filled once
    // without waiting for a change. This has to come last, as refresh() uses the picker, the three
    // forms and the Aadhaar progress box.
    refresh();
}

NameVerificationStep::~NameVerificationStep() = default;

// Builds the page for stack index 0 and sets m_paragraph, m_method and m_next. setWide(),
// refresh() and resizeEvent() use these pointers without a null check, so this runs early in the
// constructor.
QWidget* NameVerificationStep::buildChooser()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("chooserPage"));
    auto* heading = new QLabel(QStringLiteral("Kindly choose any one method for verification."));
    heading->setObjectName(QStringLiteral("chooserHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setFont(AppFont::lead(QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));

    m_paragraph = new QLabel(chooserParagraph());
    m_paragraph->setObjectName(QStringLiteral("chooserParagraph"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setAlignment(Qt::AlignCenter);
    m_paragraph->setWordWrap(true);
    m_paragraph->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));

    m_method = new Picker(QString(), QStringLiteral("Select Verification Method"));
    m_method->setObjectName(QStringLiteral("methodPicker"));
    QList<Picker::Entry> entries;
    // The first part of an option is the text shown in the list, the second the value that
    // chosen() reports and that ends up as the selected kind.
    for (const auto& option : HomeScreenProvider::verificationOptions())
        entries.append({option.first, option.second});
    m_method->setEntries(entries);
    // chosen() comes from a pick by the user. The setValue() call in refresh() does not raise it,
    // so state and picker cannot set each other off in a loop.
    connect(m_method, &Picker::chosen, this, [this](const QString& kind) { m_home.setSelectedOption(kind); });

    m_next = ProfileForm::primaryButton(QStringLiteral("    NEXT    "));
    m_next->setObjectName(QStringLiteral("next"));
    connect(m_next, &QPushButton::clicked, this, [this] {
        // An unset kind and an empty one both count as no choice, and the tap then does nothing.
        // Without this test the step could move on with no kind, and refresh() would fall back to
        // the driving license form.
        const std::optional<QString>& kind = m_home.identity().selectedOption();
        if (kind && !kind->isEmpty())
            m_home.nextStep();
    });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(18);
    layout->addWidget(heading);
    layout->addWidget(m_paragraph);
    // The width may grow up to the maximum that resizeEvent() sets, while the fixed vertical
    // policy keeps the picker from being stretched in height.
    m_method->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(centred(m_method));
    layout->addWidget(m_next, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

// Builds one form page and returns pointers to the parts that are changed later. The struct owns
// nothing: the parts belong to the page widget, and the page gets its parent when the constructor
// adds it to the stack.
NameVerificationStep::FormPage NameVerificationStep::buildForm(const QString& title, const QList<Field*>& inputs,
                                                               const QString& backText, bool busyReplacesVerify)
{
    FormPage form;
    form.page = new QWidget;
    auto* shield = new QLabel;
    shield->setPixmap(ProfileForm::icon(Icon::VerifiedShield, 54, ProfileForm::kGreen));
    shield->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("formTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setFont(AppFont::headline(QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    auto* subtitle = new QLabel(QStringLiteral("To help us serve you better, kindly verify your identity."));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    subtitle->setFont(AppFont::footnote());
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextSubtle)));

    form.message = new QLabel;
    form.message->setObjectName(QStringLiteral("verificationMessage"));
    // Plain text shows a message literally, even if it contains characters that look like markup.
    form.message->setTextFormat(Qt::PlainText);
    form.message->setAlignment(Qt::AlignCenter);
    form.message->setWordWrap(true);
    form.message->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(Theme::css(Theme::kError)).arg(AppFont::kFootnotePx));
    form.message->hide();

    form.back = ProfileForm::outlinedButton(backText);
    form.back->setObjectName(QStringLiteral("back"));
    form.verify = ProfileForm::primaryButton(QStringLiteral("VERIFY"));
    form.verify->setObjectName(QStringLiteral("verify"));
    auto* buttons = new QWidget;
    // Keeps 12 between the buttons and 10 between lines; on a narrow step the second button drops
    // below the first.
    auto* buttonLayout = new ProfileForm::WrapLayout(buttons, 12, 10);
    buttonLayout->setCentred(true);
    buttonLayout->addWidget(form.back);
    buttonLayout->addWidget(form.verify);
    if (busyReplacesVerify) {
        form.busy = new BusyIndicator(nullptr, 30);
        form.busy->setObjectName(QStringLiteral("verifying"));
        // The box takes the preferred size of the VERIFY button, so the row stays about as wide
        // when refresh() hides one and shows the other. WrapLayout skips hidden items, so the one
        // out of sight takes no room.
        form.busyBox = ProfileForm::busyBox(form.busy, form.verify->sizeHint());
        buttonLayout->addWidget(form.busyBox);
        form.busyBox->hide();
    }

    // The inputs keep a comfortable width on a wide step and take the whole
    // width of a narrow one.
    auto* inputColumn = new QWidget;
    inputColumn->setMaximumWidth(420);
    inputColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* inputLayout = new QVBoxLayout(inputColumn);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(12);
    for (Field* input : inputs)
        inputLayout->addWidget(input);

    auto* layout = new QVBoxLayout(form.page);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);
    layout->addWidget(shield);
    layout->addWidget(heading);
    layout->addWidget(subtitle);
    layout->addSpacing(6);
    layout->addWidget(centred(inputColumn));
    layout->addWidget(form.message);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    layout->addStretch();
    return form;
}

// Maps a page to its form. The chooser has none, so callers have to rule it out first; passing it
// here gives the driving license form.
const NameVerificationStep::FormPage& NameVerificationStep::form(Page page) const
{
    switch (page) {
    case Page::Aadhaar:
        return m_aadhaarPage;
    case Page::VoterId:
        return m_voterPage;
    case Page::Chooser:
    case Page::DrivingLicense:
        break;
    }
    return m_licensePage;
}

// The chooser has no form buttons or message, so this and the next two accessors return null for
// it, and a caller has to be ready for that.
QPushButton* NameVerificationStep::backButton(Page page) const
{
    return page == Page::Chooser ? nullptr : form(page).back;
}

QPushButton* NameVerificationStep::verifyButton(Page page) const
{
    return page == Page::Chooser ? nullptr : form(page).verify;
}

QLabel* NameVerificationStep::messageLabel(Page page) const
{
    return page == Page::Chooser ? nullptr : form(page).message;
}

// Sets the chooser paragraph to 15 pixels when wide and 13 otherwise. The buttons and the forms do
// not depend on the flag.
void NameVerificationStep::setWide(bool wide)
{
    m_wide = wide;
    QFont font = AppFont::poppins(wide ? 15 : 13);
    m_paragraph->setFont(font);
}

// Copies the state into the widgets and writes nothing back to it. It runs on each change the
// state reports, whatever the cause, so it has to be harmless to repeat.
void NameVerificationStep::refresh()
{
    Page page = Page::Chooser;
    // Step 1 is the chooser, any other step the form of the selected kind. At step 2 with "Voter
    // ID" the page becomes VoterId, which is stack index 2.
    if (m_home.profile().currentStep() != 1) {
        const QString kind = m_home.identity().selectedOption().value_or(QString());
        page = kind == kAadhaar ? Page::Aadhaar : kind == kVoterId ? Page::VoterId : Page::DrivingLicense;
    }
    // A refresh that stays on the same page skips the clearing, so messages from a failed check
    // remain while other parts of the state change.
    if (page != m_page) {
        // A page shown anew starts without the messages of its last check.
        for (Field* input : {m_aadhaar, m_holderName, m_epic, m_dlNumber, m_dob})
            input->setError(QString());
        m_page = page;
    }
    m_pages->setCurrentIndex(int(page));

    // An unset kind, or one missing from the entries, clears the selection and brings back the
    // picker's hint.
    m_method->setValue(m_home.identity().selectedOption());
    m_aadhaar->setHint(Constant::isDesktop()
                           ? QStringLiteral("Please enter your Aadhaar Number for KYC verification")
                           : QStringLiteral("Please enter your Aadhaar Number"));

    // The same message goes to the three forms, since one of them is on view at a time. With no
    // message the label is hidden and its space in the column closes.
    const std::optional<QString>& message = m_home.identity().verificationMessage();
    for (const FormPage* form : {&m_aadhaarPage, &m_voterPage, &m_licensePage}) {
        form->message->setText(message.value_or(QString()));
        form->message->setVisible(message.has_value());
    }
    // The Aadhaar page swaps "VERIFY" for a progress indicator while a request
    // runs; the other pages keep it in place, disabled.
    m_aadhaarPage.verify->setVisible(!m_home.identity().verifying());
    // busyBox exists for the Aadhaar form alone, so this line must not be moved into a loop over
    // the forms.
    m_aadhaarPage.busyBox->setVisible(m_home.identity().verifying());
    for (const FormPage* form : {&m_voterPage, &m_licensePage})
        form->verify->setEnabled(!m_home.identity().verifying());
}

// Checks the inputs of the visible page and sets or clears their messages, so a corrected field
// loses its message at the next check. An input passes as soon as it holds any text, even a single
// space.
bool NameVerificationStep::validateForm()
{
    const auto check = [](Field* field, const QString& message) {
        const bool empty = field->text().isEmpty();
        field->setError(empty ? message : QString());
        return !empty;
    };
    switch (m_page) {
    case Page::Chooser:
        return false;
    case Page::Aadhaar:
        return check(m_aadhaar, QStringLiteral("Please enter"));
    case Page::VoterId: {
        // Both checks run before their results are combined. Joined directly with a logical and,
        // an empty holder name would keep the epic number from being checked, and the user would
        // see one message instead of two.
        const bool holder = check(m_holderName, QStringLiteral("Please enter Holder Name"));
        const bool epic = check(m_epic, QStringLiteral("Please enter Epic Number"));
        return holder && epic;
    }
    case Page::DrivingLicense: {
        const bool number = check(m_dlNumber, QStringLiteral("Please enter DL Number"));
        const bool birth = check(m_dob, QStringLiteral("Please enter Date of Birth"));
        return number && birth;
    }
    }
    return false;
}

void NameVerificationStep::verify()
{
    // A failed check does not stop the call; the result travels along as the second argument and
    // submitIdentityForm() receives false.
    m_home.identity().submitIdentityForm(this, validateForm());
}

void NameVerificationStep::pickDateOfBirth()
{
    // Takes the keyboard focus from a widget inside this step before the dialog opens; focus
    // elsewhere in the window is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    auto* picker = new DateOfBirthPicker(window());
    // A new dialog is made for each opening and deletes itself on closing, so its pointer must not
    // be kept.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &DateOfBirthPicker::picked, this, [this](const QDate& date) {
        // The date is written to the state, and bindText() carries it into the read-only input. 5
        // March 2001 becomes 2001-03-05. Cancelling emits no date, so the earlier text stays.
        m_home.identity().dobController().setText(date.toString(QStringLiteral("yyyy-MM-dd")));
    });
    picker->open();
}

// Opens the calendar when a mouse button is released over the date input. Returning true keeps
// that release from the line edit; other events take their normal course.
bool NameVerificationStep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dob->input() && event->type() == QEvent::MouseButtonRelease) {
        pickDateOfBirth();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The limit is strict: at a width of 601 the picker is capped at 400, at 600 the cap is lifted.
// The cap has to be lifted again explicitly, or a step that was once wide would keep it.
void NameVerificationStep::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The method picker is 400 wide where more than 600 is available, else as
    // wide as the step; it never holds the step wider than its place.
    m_method->setMaximumWidth(width() > 600 ? 400 : QWIDGETSIZE_MAX);
}

DateOfBirthPicker::DateOfBirthPicker(QWidget* window) : CardDialog(window, true), m_calendar(new QCalendarWidget)
{
    setObjectName(QStringLiteral("DateOfBirthPicker"));
    setCardRadius(16);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setMinimumDate(QDate(1900, 1, 1));
    // Today is read from TickSource when the dialog is built. As each opening builds a new dialog,
    // the limit does not go stale between openings.
    m_calendar->setMaximumDate(TickSource::current().now().date());
    // Each opening starts from this day, whatever date the field already holds.
    m_calendar->setSelectedDate(QDate(2000, 1, 1));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setMinimumSize(300, 260);
    // The navigation bar is addressed by the object name Qt gives it inside QCalendarWidget; the
    // rule has no effect if that name does not match.
    m_calendar->setStyleSheet(
        QStringLiteral(
            "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
            "QCalendarWidget QToolButton { color: white; font-weight: 600; background: transparent; padding: 4px; "
            "}"
            "QCalendarWidget QAbstractItemView { selection-background-color: %2; selection-color: white; }")
            .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kAccentDeep)));

    auto* heading = new QLabel(QStringLiteral("Date of Birth"));
    heading->setFont(AppFont::lead(QFont::DemiBold));
    auto* cancel = ProfileForm::outlinedButton(QStringLiteral("CANCEL"), 13);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* ok = ProfileForm::primaryButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    setCardContent(content);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shared by OK and by activating a day. The signal goes out before accept(), because closing
    // also schedules the dialog for deletion.
    const auto pick = [this] {
        Q_EMIT picked(m_calendar->selectedDate());
        accept();
    };
    connect(ok, &QPushButton::clicked, this, pick);
    // activated comes from a double click or the Enter key on a day. A single click just moves the
    // selection and leaves the dialog open.
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
}

DateOfBirthPicker::~DateOfBirthPicker() = default;
