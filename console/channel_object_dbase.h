#pragma once
// The channel record (type 100, category 0, ids 0-127): what the back-end
// reports about one radio channel. This holds the part of the record that the
// resource database, the channel lists and the outgoing messages use: the base
// flags, enabling at this console, emergency, volume, and the interfaces with
// their voting-receiver lists.

#include "console/page_object_dbase.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChannelObjectDbase : public PageObjectDbase {
public:
    // The state of one interface (site) of the channel.
    class ChannelDbaseInterfaceSpecificData {
    public:
        virtual ~ChannelDbaseInterfaceSpecificData() = default;
        // Receiver-cell index by position (at most 64); -1 where no cell is.
        std::vector<int> m_votingReceivers;
    };

    // Created not present (runs the defaults).
    ChannelObjectDbase(int id, const QString& name, int typeCode, int category);
    ~ChannelObjectDbase() override;

    // Clears the call-detect flag, the display-hold flag and the popup choice.
    void ResetRunTimeState() override;
    // Base, then not present, every field to its reset value, one default interface.
    void ResetToDefaults() override;

    // Stores the site mode; for any mode but 2 interface 0 becomes current.
    void SetSiteMode(int mode);
    int GetSiteMode() const { return m_nSiteMode; }
    // Modes 1 and 3 store the count; mode 2 creates or deletes interface objects to match; else 1.
    void SetInterfaceCount(int count);
    int GetInterfaceCount() const { return m_nInterfaceCount; }
    // The interface object n (its low byte), or null when there is none.
    ChannelDbaseInterfaceSpecificData* GetInterface(int n) const;

    // Voting receivers of interface n: position -> receiver-cell index.
    void SetReceiverCell(int n, int position, int cell);
    // The entry of the current interface; -1 outside its list.
    int GetReceiverCell(int position) const;
    // Removes the entry at position and closes the gap.
    void RemoveReceiverCell(int n, int position);
    // Empties the lists of all interfaces.
    void ClearReceiverCells();

    int GetEmergencyState() const { return m_nEmergencyState; }
    int IsEnabledAtConsole() const { return m_bEnabledAtConsole; }
    void SetEnabledAtConsole(int value) { m_bEnabledAtConsole = value; }
    std::uint8_t GetVolume() const { return m_nVolume; }

    int m_nEmergencyState = 0;
    std::uint8_t m_nVolume = 8;
    int m_bEnabledAtConsole = 0;
    int m_bCallDetect = 0;
    int m_bDisplayHold = 0;
    int m_nPopupChoice = 0;

private:
    int m_nSiteMode = 0;
    int m_nInterfaceCount = 1;
    std::vector<std::unique_ptr<ChannelDbaseInterfaceSpecificData>> m_interfaces;
    ChannelDbaseInterfaceSpecificData* m_pCurrentInterface = nullptr;
};
