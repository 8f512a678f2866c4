#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// The part of a "/login" or "/register" reply that the session is made of.
// Every value is read, and its kind checked, before anything is stored, so a
// reply of the wrong shape stores nothing.
struct SignInReply
{
    int id = 0;
    QString email;
    QString firstName;
    QString lastName;
    QString mobile;
    std::optional<QString> whatsapp; // only a non-empty text
    QString apiToken;
    nlohmann::ordered_json record; // the first user record, as the service sent it

    // A text the session is made of (token, address, names, numbers) longer
    // than this, or a record longer than this as JSON text, makes the reply
    // unusable: no real one comes near, and each would be stored and sent again.
    static constexpr std::size_t kLongestValueBytes = 4 * 1024;
    static constexpr std::size_t kLongestRecordBytes = 64 * 1024;

    // A "/login" reply with "success" true: the record needs an integer "id" and
    // text "email", "first_name", "last_name", "mobile"; the reply a text "api_token".
    static std::optional<SignInReply> fromLogin(const Api::JsonView& reply);
    // A "/register" reply: an integer "id", text "email" and "first_name", and "api_token".
    static std::optional<SignInReply> fromRegister(const Api::JsonView& reply);

    // The record as stored in the sign-in record: without a token or password
    // it may carry, which belong in the credential store only.
    std::string storedRecordText() const;
};

// Whether a reply's "success" is the JSON value true (the text "true" is not).
bool isSuccessTrue(const Api::JsonView& reply);

// A reply's key as text for the message bar: text as it is, numbers and flags
// written out, nothing for null or a missing key.
std::optional<QString> replyText(const Api::JsonView& reply, const char* key);
