#pragma once
// One event of a function button turned into its effect: a back-end message, or
// a paging, speed-dial or patch window brought up; and the operator's action
// written to the console log. Built for one event, run once, discarded.

#include <vector>

class PageObjectDbase;

// The type codes whose button brings up a window (a paging, speed-dial or patch
// window) in place of a message, ascending.
std::vector<int> WindowOpeningFunctionButtons();

class FunctionButtonProcessing {
public:
    // The button events.
    enum Action { Released = 0, Pressed = 1, Clicked = 2 };

    // Looks up the present record of (type code, object number as 16 bits).
    FunctionButtonProcessing(int typeCode, int action, int objectNumber);
    virtual ~FunctionButtonProcessing() = default;
    FunctionButtonProcessing(const FunctionButtonProcessing&) = delete;
    FunctionButtonProcessing& operator=(const FunctionButtonProcessing&) = delete;

    // Runs the type's action for the event and writes its log line. Nothing at
    // all without a present record, or for a type that has no action here.
    void Process();

private:
    int m_nTypeCode;
    int m_nAction;
    int m_nObjectNumber;
    PageObjectDbase* m_pRecord;
};
