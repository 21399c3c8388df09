#pragma once

#include <functional>
#include <utility>

#include "platform/text/error.h"

namespace kriostor {

/// Another session holds the row, or holds the table in a way that rules this use out.
class InUse : public Error {
public:
    using Error::Error;
};

/// Holds a lock until it is destroyed or the process dies. Move-only; a default one holds nothing.
class [[nodiscard]] Hold {
public:
    Hold() = default;
    explicit Hold(std::function<void()> release) : release_(std::move(release)) {}
    Hold(Hold&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Hold& operator=(Hold other) noexcept {
        std::swap(release_, other.release_);
        return *this;
    }
    ~Hold() {
        if (release_) release_();
    }

    explicit operator bool() const { return release_ != nullptr; }

private:
    std::function<void()> release_;
};

}  // namespace kriostor
