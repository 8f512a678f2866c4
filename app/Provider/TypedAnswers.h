#pragma once

#include <QSet>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

class TestSession;
class TextFieldValue;

// The typed answers of a running test: the answer box and its keypad, and
// which questions hold typed text that no save has carried yet. What is
// typed goes into the current question's row of the session.
class TypedAnswers
{
public:
    // A typed answer that no save carried yet, ready to be sent.
    struct Pending
    {
        int index = 0;
        int questionId = 0;
        nlohmann::ordered_json answer;
        int seconds = 0;
        int bookmark = 0;
    };

    explicit TypedAnswers(TestSession& session);
    ~TypedAnswers();
    TypedAnswers(const TypedAnswers&) = delete;
    TypedAnswers& operator=(const TypedAnswers&) = delete;

    TextFieldValue& answerController() const { return *m_answerController; }

    void fillAnswerControllerFromRow(); // the answer box opens the keypad
    void storeTypedAnswer();            // the keypad closes: row and pending answer := typed text
    void onKeyPress(const QString& key);
    void onClear();
    void onBackspace();
    // The typed answers of the current list that no save carried yet; each
    // becomes its row's pending answer.
    std::vector<Pending> takeTypedAnswers();

private:
    friend class TestSession;

    void noteTypedAnswer();

    TestSession& m_session;
    std::unique_ptr<TextFieldValue> m_answerController;
    // Question ids whose typed answer no save has carried yet.
    QSet<int> m_typedUnsaved;
};
