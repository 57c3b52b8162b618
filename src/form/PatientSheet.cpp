#include "form/PatientSheet.h"

#include "form/GoalsForm.h"
#include "form/Unit1.h"

namespace dovrina::form {

page::Page patientSheet(const TForm1&, const GoalsView&, const Date&, const page::Size& paper)
{
    return { paper, {} };
}

} // namespace dovrina::form
