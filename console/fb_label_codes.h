#pragma once
// The button codes of the function-button label message: which record
// (type code, id) each code names.

namespace console {

struct LabelledButton {
    int typeCode;
    int id;
};

// The record of a label code; false for the codes that name no record (48, 51, 133-255).
bool FunctionButtonOfLabelCode(int code, LabelledButton* button);

}  // namespace console
