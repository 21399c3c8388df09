#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace kriostor {

/// How many parts to split a long job of `count` items into, one for each core up to eight, each of `least` items at
/// least.
inline int part_count(long long count, long long least) {
    const long long cores = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    return static_cast<int>(std::max(1LL, std::min(count / least, cores)));
}

/// Runs `part(0)` to `part(count - 1)`, all but the first on threads of their own, and returns when all have ended. A
/// part that no thread can be started for runs on this one. What a part throws is thrown here, the earliest part's.
template <class Part>
void run_in_parts(int count, const Part& part) {
    std::vector<std::exception_ptr> failures(count);
    const auto guarded = [&](int at) {
        try {
            part(at);
        } catch (...) {
            failures[at] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int at = 1; at < count; ++at) {
            try {
                threads.emplace_back(guarded, at);
            } catch (const std::system_error&) {
                guarded(at);
            }
        }
        guarded(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

/// Gives a vector's new elements no value, for arrays that parts fill on threads of their own: written once on one
/// thread, tens of megabytes would cost as much as filling them. Only for types that any bytes may stand for.
template <class T>
struct Unfilled : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Unfilled<U>;
    };
    Unfilled() = default;
    template <class U>
    Unfilled(const Unfilled<U>&) noexcept {}

    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

}  // namespace kriostor
