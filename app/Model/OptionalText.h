#pragma once

#include <QString>

#include <atomic>
#include <optional>
#include <type_traits>
#include <utility>

// A text that may be absent, held by one pointer: null when absent,
// otherwise a shared block that holds the text. The records of long lists
// hold many texts, most of them absent or repeated from row to row; this
// keeps each to the size of a pointer where std::optional<QString> takes
// 32 bytes, and rows that repeat a text (read through SharedTexts) share one
// block. The block is never changed once made, so copies share it freely
// across threads. It reads, compares and converts as std::optional<QString>
// does, so a record's readers see the same values: absent and empty stay
// distinct.
class OptionalText final
{
public:
    using value_type = QString;

    OptionalText() noexcept = default;
    OptionalText(std::nullopt_t) noexcept {}
    OptionalText(const std::optional<QString>& text) : m_block(text ? new Block(*text) : nullptr) {}
    OptionalText(std::optional<QString>&& text) : m_block(text ? new Block(std::move(*text)) : nullptr) {}
    // Any value a QString is made from, as std::optional<QString> takes it.
    template <class Text>
    requires(!std::is_same_v<std::remove_cvref_t<Text>, OptionalText> &&
             !std::is_same_v<std::remove_cvref_t<Text>, std::nullopt_t> &&
             !std::is_same_v<std::remove_cvref_t<Text>, std::optional<QString>> &&
             std::is_constructible_v<QString, Text&&>) OptionalText(Text&& text)
        : m_block(new Block(QString(std::forward<Text>(text))))
    {}

    OptionalText(const OptionalText& other) noexcept : m_block(other.m_block)
    {
        if (m_block)
            m_block->ref.fetch_add(1, std::memory_order_relaxed);
    }
    OptionalText(OptionalText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    OptionalText& operator=(const OptionalText& other) noexcept
    {
        OptionalText(other).swap(*this);
        return *this;
    }
    OptionalText& operator=(OptionalText&& other) noexcept
    {
        OptionalText(std::move(other)).swap(*this);
        return *this;
    }
    OptionalText& operator=(std::nullopt_t) noexcept
    {
        reset();
        return *this;
    }
    ~OptionalText() { release(); }

    bool has_value() const noexcept { return m_block != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    // Only for a present text, as for std::optional.
    const QString& operator*() const noexcept { return m_block->text; }
    const QString* operator->() const noexcept { return &m_block->text; }
    const QString& value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return m_block->text;
    }
    template <class Other> QString value_or(Other&& other) const
    {
        return has_value() ? m_block->text : QString(std::forward<Other>(other));
    }

    void reset() noexcept
    {
        release();
        m_block = nullptr;
    }
    template <class... Args> const QString& emplace(Args&&... args)
    {
        *this = OptionalText(QString(std::forward<Args>(args)...));
        return m_block->text;
    }
    void swap(OptionalText& other) noexcept { std::swap(m_block, other.m_block); }

    operator std::optional<QString>() const
    {
        return has_value() ? std::optional<QString>(m_block->text) : std::nullopt;
    }

    friend bool operator==(const OptionalText& a, const OptionalText& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    // A present text equal to text, as std::optional<QString> compares with a
    // value. (Self is OptionalText alone: found by argument-dependent look-up
    // for any type that names OptionalText, an iterator of a container of
    // them say, it is not even considered there.)
    template <class Self, class Text>
    requires(std::is_same_v<Self, OptionalText> && !std::is_same_v<Text, OptionalText> &&
             !std::is_same_v<Text, std::nullopt_t> && !std::is_same_v<Text, std::optional<QString>> &&
             requires(const QString& mine, const Text& other) { mine == other; }) friend bool
    operator==(const Self& a, const Text& text)
    {
        return a.has_value() && *a == text;
    }

private:
    struct Block
    {
        explicit Block(QString value) : text(std::move(value)) {}
        std::atomic<int> ref{1};
        const QString text;
    };
    Block* m_block = nullptr;

    void release() noexcept
    {
        if (m_block && m_block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_block;
    }
};
