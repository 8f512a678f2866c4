#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

// A text that may be absent, held in a QString alone: absent is the null
// QString, and a present text is never null (an empty one is kept as an
// empty QString that is not null). The records of long lists hold many
// texts, and this keeps each one to the size of a QString where
// std::optional<QString> adds a flag and its padding. It reads, compares and
// converts as std::optional<QString> does, so a record's readers see the
// same values: absent and empty stay distinct.
class OptionalText final
{
public:
    using value_type = QString;

    OptionalText() noexcept = default;
    OptionalText(std::nullopt_t) noexcept {}
    OptionalText(const std::optional<QString>& text) : m_text(text ? present(*text) : QString()) {}
    OptionalText(std::optional<QString>&& text) : m_text(text ? present(std::move(*text)) : QString()) {}
    // Any value a QString is made from, as std::optional<QString> takes it.
    template <class Text>
    requires(!std::is_same_v<std::remove_cvref_t<Text>, OptionalText> &&
             !std::is_same_v<std::remove_cvref_t<Text>, std::nullopt_t> &&
             !std::is_same_v<std::remove_cvref_t<Text>, std::optional<QString>> &&
             std::is_constructible_v<QString, Text&&>) OptionalText(Text&& text)
        : m_text(present(QString(std::forward<Text>(text))))
    {}

    OptionalText& operator=(std::nullopt_t) noexcept
    {
        m_text = QString();
        return *this;
    }

    bool has_value() const noexcept { return !m_text.isNull(); }
    explicit operator bool() const noexcept { return has_value(); }

    // Only for a present text, as for std::optional.
    const QString& operator*() const noexcept { return m_text; }
    const QString* operator->() const noexcept { return &m_text; }
    const QString& value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return m_text;
    }
    template <class Other> QString value_or(Other&& other) const
    {
        return has_value() ? m_text : QString(std::forward<Other>(other));
    }

    void reset() noexcept { m_text = QString(); }
    template <class... Args> const QString& emplace(Args&&... args)
    {
        m_text = present(QString(std::forward<Args>(args)...));
        return m_text;
    }
    void swap(OptionalText& other) noexcept { m_text.swap(other.m_text); }

    operator std::optional<QString>() const { return has_value() ? std::optional<QString>(m_text) : std::nullopt; }

    friend bool operator==(const OptionalText& a, const OptionalText& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || a.m_text == b.m_text);
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || a.m_text == *b);
    }
    // A present text equal to text, as std::optional<QString> compares with a value.
    template <class Text>
    requires(!std::is_same_v<Text, OptionalText> && !std::is_same_v<Text, std::nullopt_t> &&
             !std::is_same_v<Text, std::optional<QString>> &&
             requires(const QString& mine, const Text& other) { mine == other; }) friend bool
    operator==(const OptionalText& a, const Text& text)
    {
        return a.has_value() && a.m_text == text;
    }

private:
    QString m_text;

    // A present text: an empty one that is null is made an empty one that is not.
    static QString present(QString text)
    {
        if (text.isNull())
            return QString(0, Qt::Uninitialized);
        return text;
    }
};
