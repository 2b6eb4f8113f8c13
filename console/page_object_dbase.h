#pragma once
// The record base: one console resource (channel, line, function button, ...)
// as the back-end configured it and as its status messages left it. Records
// live in the resource database, which creates and deletes them; page objects
// bind to a record by (type code, id) and count themselves in its view count.

#include "console/resource_types.h"

#include <QtCore/QString>

#include <cstdint>

class PageObjectDbase {
public:
    // View count 0, present 1, enabled 1.
    PageObjectDbase(int id, const QString& name, int typeCode, int category);
    virtual ~PageObjectDbase();
    PageObjectDbase(const PageObjectDbase&) = delete;
    PageObjectDbase& operator=(const PageObjectDbase&) = delete;

    // Forgets the run-time state; configuration and presence stay. Empty here.
    virtual void ResetRunTimeState() {}
    // Removes every page object bound to this record (when a main window
    // exists), then returns the record to its defaults. No record class overrides it.
    virtual void RemoveViewsAndReset();
    // View count 0, present 1, enabled 1.
    virtual void ResetToDefaults();

    QString GetName() const { return m_csName; }
    // Replaces the name and repaints the bound page objects.
    void SetName(const QString& name);
    // Asks the main window (when one exists) to repaint the bound page objects.
    void RefreshViews() const;

    int IsEnabled() const { return m_bEnabled; }
    int IsPresent() const { return m_bPresent; }
    // Enabled := value while present, else 0.
    void SetEnabled(int value);
    // Present := value; leaving presence clears enabled; the type's present count follows.
    void SetPresent(int value);

    int GetId() const { return m_nId; }
    int GetTypeCode() const { return m_nTypeCode; }
    int GetCategory() const { return m_nCategory; }
    int GetViewCount() const { return m_nViewCount; }
    // Shown on this console: at least one page object is bound.
    bool IsShown() const { return m_nViewCount != 0; }

    // Read directly by the database, the message classes and the page objects, which
    // also write the view count. The id and type code are fixed for the record's
    // life: the database finds records by them.
    const std::uint16_t m_nId;
    std::uint16_t m_nViewCount = 0;
    const int m_nTypeCode;
    int m_nCategory;

protected:
    // The base defaults (view count 0, present 1, enabled 1) for overrides that start from them.
    void ResetBaseToDefaults();

private:
    QString m_csName;
    int m_bEnabled = 1;
    int m_bPresent = 1;
};
