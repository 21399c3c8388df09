#pragma once

#include "technicians/forms/technician_form.h"

namespace kriostor {

/// The window of write-offs from a technician's stock. Only the header's doses count; the lines just itemise.
class SpisForm : public TechnicianForm {
public:
    explicit SpisForm(Desktop& desktop);
};

/// The window of talon issues.
class TalonForm : public DocumentForm {
public:
    explicit TalonForm(Desktop& desktop);

private:
    void technician_taken();

    Box& date_;
    PointBox technician_;
};

}  // namespace kriostor
