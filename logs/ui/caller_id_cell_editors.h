#pragma once
// The controls the caller-ID window places over a grid cell to edit it: a
// drop-down list for the Type and Channel cells and an edit for the Alias and
// ID cells. Each works on its own copy of the row's record, shows the field it
// edits and writes the edited value back into the copy when it loses the focus
// (or when the window asks it to, StoreValue); the window takes it from there.

#include "logs/caller_id_types.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/ui/ex_combo_box.h"

#include <QtWidgets/QLineEdit>

// The 9-point font of the cell editors for the UI language; a face this
// computer lacks becomes the installed DejaVu face.
QFont CallerIdEditorFont(int languageId);
// A font of face at points, or the DejaVu face when face is not installed or
// lacks the sample character of the language.
QFont CallerIdInstalledFont(const QString& face, double points, int languageId);

class CallerIDDialog::CallerIDComboBox : public ExCComboBox {
public:
    static constexpr int kTypeList = 1;
    static constexpr int kChannelList = 3;

    CallerIDComboBox(int kind, const CallerIDRecord& record, QWidget* parent);

    // Fills the list for its kind and selects the record's value.
    void Create();
    // Writes the selected value into the record copy.
    void StoreValue();
    // A channel list fills itself again from the channels there are now, keeping
    // the chosen channel by its number; a chosen channel that is no longer
    // enabled shows as "Label not found". It does so too each time it opens.
    void RefreshChannels();

    int Kind() const { return m_nKind; }
    const CallerIDRecord& Record() const { return m_record; }

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The channel list with channel (-1 every channel, -2 none) chosen.
    void FillChannels(int channel);
    // The channel the selection stands for (-1 every channel, -2 none).
    int ChosenChannel() const;

    int m_nKind;
    CallerIDRecord m_record;
    int m_nMissingChannel = kCallerIdNoChannelCriterion;  // the channel "Label not found" stands for
};

class CallerIDDialog::CallerIDEditControl : public QLineEdit {
public:
    static constexpr int kAliasEdit = 0;
    static constexpr int kIdEdit = 2;
    static constexpr int kAliasLimit = 16;

    CallerIDEditControl(int kind, const CallerIDRecord& record, QWidget* parent);

    // Sets the limit, the allowed characters and the text for its kind.
    void Create();
    void StoreValue();

    int Kind() const { return m_nKind; }
    const CallerIDRecord& Record() const { return m_record; }
    const QString& AllowedChars() const { return m_csAllowed; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // An ID keeps only its allowed characters, typed or pasted.
    void OnUpdate();

    int m_nKind;
    CallerIDRecord m_record;
    QString m_csAllowed;
};
