#pragma once
// CoolMenuManager: the pictures and shortcut texts of menu items.
//
// Each command that stands on the menu toolbars (resources/menu_resources.h)
// shows its picture as the item's icon, at the image size of the toolbar
// loaded: 16, 26 or 36 pixels by the menu items size setting. A frame's menus
// also show, after a tab, the names of the frame's keys for the command
// (AppendAccelName), rewritten each time a menu opens and when the keys change.
//
// Qt draws icons, check marks, disabled looks and shortcut columns of menu
// items itself and answers their mnemonics, so the owner drawing of menu items
// and the hook chain in front of a window's messages have no job here: a
// manager only decorates the menus attached to it before they open.
//
// The features popup shows the same pictures through MenuIconService.

#include "shell/shortcut_table.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;

namespace shell {

// What a window's menus need to show command pictures.
class MenuIconService {
public:
    virtual ~MenuIconService() = default;
    // The picture of command; a null icon when it has none.
    virtual QIcon CommandIcon(int commandId) const = 0;
    // The icon size the menus show (0 when no toolbar is loaded).
    virtual int IconExtent() const = 0;
    // Decorates menu now and each time it opens (items carry their command id as data).
    virtual void AttachMenu(QMenu* menu) = 0;
};

class MenuIconStyle;

class CoolMenuManager : public QObject, public MenuIconService {
    Q_OBJECT
public:
    using AcceleratorSource = std::function<const AccelTable&()>;

    CoolMenuManager();
    ~CoolMenuManager() override;

    // The frame whose keys give the shortcut texts.
    void InstallFrame(QWidget* frame, AcceleratorSource accelerators);
    // Another window (a dialog): pictures only, no shortcut texts.
    void Install(QWidget* window);

    // Adds the pictures of toolbar id; false for an unknown toolbar or one whose
    // image size differs from the toolbars already loaded.
    bool LoadToolbar(int id);
    // true: the toolbar of the menu items size setting replaces what was loaded;
    // false: the loaded toolbars are loaded again.
    void Refresh(bool reloadForSize);
    // Forgets every picture and toolbar.
    void Destroy();

    // MenuIconService
    QIcon CommandIcon(int commandId) const override;
    int IconExtent() const override { return m_imageSize.width(); }
    void AttachMenu(QMenu* menu) override;

    // Attaches menu and decorates action (an item just added to it).
    void AttachItem(QMenu* menu, QAction* action);
    // Picture and shortcut text of every item of menu (before it opens).
    void OnInitMenuPopup(QMenu* menu);
    // Every attached menu again (after the frame's keys changed).
    void UpdateAllMenus();
    // text with the command's shortcut names after a tab (see shortcut_table.h).
    bool AppendAccelName(QString& text, int commandId) const;

    int ImageIndex(int commandId) const;
    QSize ImageSize() const { return m_imageSize; }
    QSize ButtonSize() const { return m_buttonSize; }
    const QList<int>& ToolbarIds() const { return m_toolbarIds; }
    int ImageCount() const { return static_cast<int>(m_images.size()); }
    bool AutomaticShortcutTexts() const { return m_bAutoAccel; }

private:
    void DecorateItem(QAction* action);

    bool m_bAutoAccel = true;
    QPointer<QWidget> m_window;
    AcceleratorSource m_accelerators;
    QList<int> m_toolbarIds;
    QList<QPixmap> m_images;
    std::map<int, int> m_commandImages;
    QSize m_imageSize;
    QSize m_buttonSize;
    QList<QPointer<QMenu>> m_menus;
    MenuIconStyle* m_style;
};

}  // namespace shell
