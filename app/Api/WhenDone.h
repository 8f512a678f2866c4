#pragma once

#include <QFuture>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace Api {

// Runs f once future has finished (with its result when f takes one), unless
// context is gone by then: a page closed while its request was in flight is
// never touched. Futures here finish on the UI thread, so f runs there. (Qt's
// then() with a context object asserts in a debug build when the context was
// destroyed first.) The returned future finishes after f, or in its place.
template <class T, class F> QFuture<void> whenDone(QObject* context, QFuture<T> future, F f)
{
    if constexpr (std::is_void_v<T>) {
        return future.then([guard = QPointer<QObject>(context), f = std::move(f)]() mutable {
            if (guard)
                f();
        });
    } else {
        return future.then([guard = QPointer<QObject>(context), f = std::move(f)](const T& value) mutable {
            if (!guard)
                return;
            if constexpr (std::is_invocable_v<F&, const T&>)
                f(value);
            else
                f();
        });
    }
}

} // namespace Api
