#pragma once

#include <QObject>

class QWindow;

namespace kriostor {

class Windows;

/// Keeps the user in the modal form, in place of Qt's own modality.
///
/// A window takes a moment to get the keyboard, and Qt drops the keys that reach the old window meanwhile: a clerk who
/// types straight on into the dose chooser would enter 23 for 123. Here such keys are passed on to the form in front.
class ModalGuard : public QObject {
public:
    explicit ModalGuard(Windows& windows);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Whether the window lies under the modal form, or is that of a dialog that has just closed.
    bool is_left_behind(const QWindow& window) const;

    Windows& windows_;
};

}  // namespace kriostor
