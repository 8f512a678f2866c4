/*
 * Builds and runs a profile form whose desktop and mobile layouts come from one build function.
 * The text lives in the home provider's shared profile fields, so the widgets can be thrown away
 * and rebuilt without losing what was typed. The provider's change signal leads to refresh, which
 * rebuilds when the layout rule has changed and otherwise switches between button and spinner.
 * Pressing the button runs the check stored beside each input and hands the five texts to the
 * provider when all pass. Inputs, Field values, object names and submitted texts are matched by
 * position, so their orders must agree.
 */
#include "Screens/EditProfileScreen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "PillButton.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "State/Navigator.h"
#include "State/TextFieldValue.h"
#include "Widgets/AccountField.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QColor kPurple = Theme::kViolet;
const QColor kPageGrey = Theme::kAccountBackground;

} // namespace

// The outer layout has to exist before build runs, because build adds the content through
// layout(). The provider is connected last, when the widgets that refresh touches have been made.
EditProfileScreen::EditProfileScreen(HomeScreenProvider& home, MenueProveder& menu, Navigator* navigator,
                                     QWidget* parent)
    : QWidget(parent), m_home(home), m_menu(menu), m_navigator(navigator)
{
    setObjectName(QStringLiteral("EditProfileScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    build();
    connect(&m_home, &HomeScreenProvider::changed, this, &EditProfileScreen::refresh);
}

EditProfileScreen::~EditProfileScreen() = default;

QString EditProfileScreen::check(Field field, const QString& text)
{
    switch (field) {
    case Field::FirstName:
        return text.isEmpty() ? QStringLiteral("Please enter First Name") : QString();
    case Field::LastName:
        return text.isEmpty() ? QStringLiteral("Please enter Last Name") : QString();
    case Field::Email:
        // Shown read-only from the sign-in record: the student cannot change
        // it, so it is not checked (an address the service accepted is valid).
        return {};
    case Field::Phone:
    case Field::WhatsApp:
        // Empty is told apart before the length test: an empty phone gives "Please enter Phone
        // Number", nine characters give the 10-digit message and ten give an empty result, which
        // means passed.
        if (text.isEmpty())
            return field == Field::Phone ? QStringLiteral("Please enter Phone Number")
                                         : QStringLiteral("Please enter WhatsApp Number");
        return text.size() != 10 ? QStringLiteral("Please enter a valid 10-digit number") : QString();
    }
    return {};
}

// Uses the enum value as an index, which holds because build adds the inputs in enum order: Phone
// is 3 and finds the fourth input. Gives null for a field that has not been added.
AccountField* EditProfileScreen::field(Field which) const
{
    const int index = int(which);
    return index < m_fields.size() ? m_fields.at(index).first : nullptr;
}

// Ties an input to its shared field in both directions and records it with its check. The list
// grows in call order, which field and submit depend on.
AccountField* EditProfileScreen::bind(AccountField* input, TextFieldValue& value, Check check)
{
    input->setText(value.text());
    QLineEdit* line = input->input();
    // The input edits the shared field; changes made elsewhere (a refill, the
    // "Same as mobile number" copy) come back into the input.
    connect(line, &QLineEdit::textEdited, &value, [&value](const QString& text) { value.setText(text); });
    // QLineEdit sends textEdited for the user's edits and not for setText, so text written here
    // does not travel back to the field. The comparison skips the write while the user types, when
    // setText would throw the cursor to the end. With the input as context, the connection goes
    // when a rebuild deletes the input, though the field lives on.
    connect(&value, &TextFieldValue::textChanged, line, [line](const QString& text) {
        if (line->text() != text)
            line->setText(text);
    });
    m_fields.append({input, std::move(check)});
    return input;
}

AccountField* EditProfileScreen::_buildInputField(TextFieldValue& value, const QString& hint, const QString& label,
                                                  Check check)
{
    auto* input = new AccountField(label, hint);
    return bind(input, value, std::move(check));
}

AccountField* EditProfileScreen::_buildInputField2(TextFieldValue& value, const QString& hint,
                                                   const QString& label, Check check)
{
    auto* input = new AccountField(label, hint);
    // The number keyboard is asked for; what is typed is not filtered.
    input->input()->setInputMethodHints(Qt::ImhPreferNumbers);
    input->setMaxLength(10);
    return bind(input, value, std::move(check));
}

AccountField* EditProfileScreen::_buildInputFieldEmail(TextFieldValue& value, Check check)
{
    auto* input = new AccountField(QStringLiteral("Email Address"), QStringLiteral("Enter Email Address"));
    input->input()->setReadOnly(true);
    // Tab passes over the address, since there is nothing to edit, while a click can still select
    // it for copying.
    input->input()->setFocusPolicy(Qt::ClickFocus);
    // setStyleSheet replaces the whole sheet, so the read-only rule is appended to the one the
    // input already has.
    input->input()->setStyleSheet(
        input->input()->styleSheet() +
        QStringLiteral("QLineEdit:read-only { background: %1; color: %2; }")
            .arg(Theme::css(Theme::kSurfaceReadOnly), Theme::css(Theme::kTextReadOnlyDim)));
    return bind(input, value, std::move(check));
}

// Makes the whole content for the current layout rule and discards the earlier one. It ends in
// refresh, which does not come back here as long as the rule still matches the value stored in
// m_desktop.
void EditProfileScreen::build()
{
    m_desktop = Constant::isDesktop();
    // The old content leaves the layout at once but is deleted later, from the event loop, since a
    // signal may have started the rebuild while its widgets are still in use.
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    // Without this the new inputs would land at positions 5 to 9, and field would keep returning
    // inputs that are about to be deleted.
    m_fields.clear();
    m_content = new QWidget(this);
    layout()->addWidget(m_content);

    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* scroll = ScrollPage::make(m_content, AccountPageKit::kScrollStyle);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    scroll->setWidget(body);

    // The form itself: fields, checkbox row and the button or the indicator.
    auto* form = new QWidget(body);
    form->setObjectName(QStringLiteral("profileForm"));
    auto* fields = new QVBoxLayout(form);
    fields->setSpacing(14);

    if (m_desktop) {
        bodyColumn->setContentsMargins(28, 22, 28, 28);
        bodyColumn->setSpacing(18);
        auto* header = new QHBoxLayout;
        header->setSpacing(14);
        m_back = new RoundBackButton(RoundBackButton::Look::Pane, body);
        header->addWidget(m_back);
        auto* title = new QLabel(QStringLiteral("Edit Profile"), body);
        title->setObjectName(QStringLiteral("title"));
        title->setFont(AppFont::pageTitle());
        title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPageTitle)));
        header->addWidget(title);
        header->addStretch();
        bodyColumn->addLayout(header);

        // The name in the selector keeps the border and background off the widgets inside, which a
        // plain QWidget rule would also reach.
        form->setStyleSheet(QStringLiteral("QWidget#profileForm { background: white; border: 1px solid %1;"
                                           " border-radius: %2px; }")
                                .arg(Theme::css(Theme::kDividerGrey))
                                .arg(Theme::kRadiusPill));
        form->setMaximumWidth(620);
        form->setMinimumWidth(300);
        fields->setContentsMargins(32, 28, 32, 28);
        // The stretches of 1, 12 and 1 give the form about six sevenths of the row up to its
        // maximum: a row of 490 gives 420, while 980 would give 840 and is held at 620, with the
        // rest shared by the two sides.
        auto* centred = new QHBoxLayout;
        centred->addStretch(1);
        centred->addWidget(form, 12);
        centred->addStretch(1);
        bodyColumn->addLayout(centred);
        bodyColumn->addStretch();
        page->addWidget(scroll);
    } else {
        auto* bar = new QFrame(m_content);
        bar->setObjectName(QStringLiteral("appBar"));
        bar->setFixedHeight(58);
        bar->setStyleSheet(QStringLiteral("QFrame#appBar { background: %1; }").arg(Theme::css(Theme::kViolet)));
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(10, 0, 10, 0);
        m_back = new RoundBackButton(RoundBackButton::Look::OnBar, bar);
        barLayout->addWidget(m_back);
        auto* title = new QLabel(QStringLiteral("Edit Profile"), bar);
        title->setObjectName(QStringLiteral("title"));
        title->setFont(AppFont::title(QFont::DemiBold));
        title->setStyleSheet(QStringLiteral("color: white;"));
        title->setAlignment(Qt::AlignCenter);
        barLayout->addWidget(title, 1);
        barLayout->addSpacing(m_back->width()); // keeps the title centred on the bar
        page->addWidget(bar);

        bodyColumn->setContentsMargins(0, 0, 0, 0);
        fields->setContentsMargins(18, 20, 18, 24);
        bodyColumn->addWidget(form);
        bodyColumn->addStretch();
        page->addWidget(scroll, 1);
    }
    connect(m_back, &QAbstractButton::clicked, this, &EditProfileScreen::goBack);

    HomeScreenProvider& home = m_home;
    // Each check carries its Field by value, because it is kept in m_fields and called long after
    // build has returned.
    const auto checkOf = [](Field which) { return [which](const QString& text) { return check(which, text); }; };
    // The order of these calls is the order of m_fields. A field moved or inserted needs the same
    // change in the Field enum, the names below and the values array in submit.
    fields->addWidget(_buildInputField(home.profile().firstNameController(), QStringLiteral("Enter First Name"),
                                       QStringLiteral("First Name"), checkOf(Field::FirstName)));
    fields->addWidget(_buildInputField(home.profile().lastNameController(), QStringLiteral("Enter Last Name"),
                                       QStringLiteral("Last Name"), checkOf(Field::LastName)));
    fields->addWidget(_buildInputFieldEmail(home.profile().emailController(), checkOf(Field::Email)));
    fields->addWidget(_buildInputField2(home.profile().mobileController(), QStringLiteral("Enter Phone Number"),
                                        QStringLiteral("Phone Number"), checkOf(Field::Phone)));
    fields->addWidget(_buildInputField2(home.profile().whatsappController(),
                                        QStringLiteral("Enter WhatsApp Number"), QStringLiteral("WhatsApp Number"),
                                        checkOf(Field::WhatsApp)));
    const QStringList names{QStringLiteral("firstName"), QStringLiteral("lastName"), QStringLiteral("email"),
                            QStringLiteral("phone"), QStringLiteral("whatsapp")};
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i).first->setObjectName(names.at(i));

    m_sameAsMobile = new QCheckBox(QStringLiteral("Same as mobile number"), form);
    m_sameAsMobile->setObjectName(QStringLiteral("sameAsMobile"));
    m_sameAsMobile->setFont(AppFont::footnote());
    m_sameAsMobile->setCursor(Qt::PointingHandCursor);
    // The box itself is the app style's: a style sheet that painted it would
    // paint over its tick.
    m_sameAsMobile->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; spacing: 8px; selection-background-color: %2; }"
                       "QCheckBox::indicator { width: 18px; height: 18px; }")
            .arg(Theme::css(Theme::kTextBody), Theme::css(Theme::kViolet)));
    // Set before the signal is connected, so a rebuild restores the tick without running
    // setSameAsMobile, which would copy the phone number over a WhatsApp number edited since.
    m_sameAsMobile->setChecked(m_sameAsMobileFlag);
    connect(m_sameAsMobile, &QCheckBox::toggled, this, &EditProfileScreen::setSameAsMobile);
    fields->addWidget(m_sameAsMobile, 0, Qt::AlignRight);
    fields->addSpacing(6);

    m_update = new PillButton(form);
    m_update->setObjectName(QStringLiteral("updateProfile"));
    m_update->setText(QStringLiteral("Update Profile"));
    m_update->setFill(kPurple);
    m_update->setTextColor(Qt::white);
    m_update->setFont(AppFont::bodyLarge(QFont::Bold));
    m_update->setHeight(48);
    m_update->setMinimumWidth(220);
    m_update->setCursor(Qt::PointingHandCursor);
    connect(m_update, &QAbstractButton::clicked, this, [this] { submit(); });
    fields->addWidget(m_update, 0, Qt::AlignHCenter);
    m_busy = new BusyIndicator(form, 40);
    m_busy->setObjectName(QStringLiteral("saving"));
    m_busy->setColor(kPurple);
    fields->addWidget(m_busy, 0, Qt::AlignHCenter);

    refresh();
}

// Also called at the end of build. When the layout rule has changed, that closing call sets the
// visibility of the new widgets, so the outer call has nothing left to do and returns.
void EditProfileScreen::refresh()
{
    if (Constant::isDesktop() != m_desktop) {
        build();
        return;
    }
    const bool saving = m_home.profile().profileSaving();
    m_update->setVisible(!saving);
    m_busy->setVisible(saving);
}

// Ticking overwrites the WhatsApp number that was there and unticking empties it. The flag is kept
// apart from the checkbox because a rebuild deletes the checkbox.
void EditProfileScreen::setSameAsMobile(bool ticked)
{
    m_sameAsMobileFlag = ticked;
    HomeScreenProvider& home = m_home;
    // A copy made once, at the tick; later phone edits stay out of the WhatsApp field.
    if (ticked)
        home.profile().whatsappController().setText(home.profile().mobileController().text());
    else
        home.profile().whatsappController().clear();
}

bool EditProfileScreen::submit()
{
    HomeScreenProvider& home = m_home;
    // The button is hidden during a save, but submit is public, so a second call is also turned
    // away here.
    if (home.profile().profileSaving())
        return false;
    // Same order as m_fields, since the loop reads both with one index: 3 pairs the phone input
    // with the mobile number.
    const TextFieldValue* values[] = {&home.profile().firstNameController(), &home.profile().lastNameController(),
                                      &home.profile().emailController(), &home.profile().mobileController(),
                                      &home.profile().whatsappController()};
    bool passed = true;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString message = m_fields.at(i).second(values[i]->text());
        // The result goes to the input even when empty, so a message from an earlier press is
        // replaced. The loop goes on after a failure, so a missing first name and a short phone
        // number are reported together.
        m_fields.at(i).first->setError(message);
        passed = passed && message.isEmpty();
    }
    if (!passed)
        return false;
    home.updateProfileDetails(this, values[0]->text(), values[1]->text(), values[2]->text(), values[3]->text(),
                              values[4]->text());
    return true;
}

// The desktop pane asks the menu to show "Profile"; the mobile page is popped from the navigator,
// and without a navigator nothing happens.
void EditProfileScreen::goBack()
{
    if (m_desktop) {
        m_menu.updateScreen(QStringLiteral("Profile"));
    } else if (Navigator* navigator = m_navigator) {
        navigator->pop();
    }
}

void EditProfileScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc stands for the system's back request on the mobile page.
    if (!m_desktop && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditProfileScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rounded corners stay unpainted and show what lies behind the pane; the mobile page fills
    // its whole rectangle.
    if (m_desktop) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPageGrey);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    } else {
        painter.fillRect(rect(), kPageGrey);
    }
}
