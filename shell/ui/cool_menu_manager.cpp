#include "shell/ui/cool_menu_manager.h"

#include "console/console_state.h"
#include "resources/menu_resources.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOptionMenuItem>

#include <algorithm>
#include <map>
#include <tuple>

namespace shell {

// The menus' icon size follows the toolbar loaded, and an item is at least as
// tall as the picture's button (image + 4).
class MenuIconStyle : public QProxyStyle {
public:
    static constexpr int kDefaultExtent = 16;
    int extent = kDefaultExtent;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_SmallIconSize && qobject_cast<const QMenu*>(widget))
            return extent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuItem && item && item->menuItemType != QStyleOptionMenuItem::Separator &&
            qobject_cast<const QMenu*>(widget)) {
            size.setHeight(qMax(size.height(), extent + 4));
            // The style draws the picture column as wide as the picture but
            // sizes items for its small default icon: the label keeps its room.
            size.rwidth() += qMax(0, extent - kDefaultExtent);
        }
        return size;
    }
};

namespace {

// The command's picture drawn into an image of size, centred, its aspect kept.
QImage DrawPicture(int commandId, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resources::MenuIconPath(commandId));
    if (!renderer.isValid())
        return image;
    const int side = qMin(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side));
    return image;
}

// The compiled-in pictures never change, and every configuration load reloads
// the menus' toolbar: each picture is drawn once per size.
QPixmap RenderPicture(int commandId, QSize size) {
    static std::map<std::tuple<int, int, int>, QImage> drawn;
    const auto key = std::make_tuple(commandId, size.width(), size.height());
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.emplace(key, DrawPicture(commandId, size)).first;
    return QPixmap::fromImage(it->second);
}

}  // namespace

CoolMenuManager::CoolMenuManager() : m_style(new MenuIconStyle) {
    m_style->setParent(this);
}

CoolMenuManager::~CoolMenuManager() {
    Destroy();
}

void CoolMenuManager::InstallFrame(QWidget* frame, AcceleratorSource accelerators) {
    m_window = frame;
    m_accelerators = std::move(accelerators);
    m_bAutoAccel = true;
}

void CoolMenuManager::Install(QWidget* window) {
    m_window = window;
    m_bAutoAccel = false;
}

bool CoolMenuManager::LoadToolbar(int id) {
    const resources::ToolbarResource* toolbar = resources::FindToolbarResource(id);
    if (!toolbar)
        return false;
    const QSize size(toolbar->imageWidth, toolbar->imageHeight);
    if (!m_toolbarIds.isEmpty() && size != m_imageSize)
        return false;
    if (m_toolbarIds.isEmpty()) {
        m_imageSize = size;
        m_buttonSize = size + QSize(4, 4);
        m_style->extent = size.width();
    }
    for (int command : toolbar->commands) {
        if (command == 0)
            continue;
        const int image = static_cast<int>(m_images.size());
        m_images.append(RenderPicture(command, size));
        auto it = m_commandImages.find(command);
        if (it == m_commandImages.end() || it->second < 0)
            m_commandImages[command] = image;
    }
    m_toolbarIds.append(id);
    UpdateAllMenus();
    return true;
}

void CoolMenuManager::Refresh(bool reloadForSize) {
    if (reloadForSize) {
        Destroy();
        LoadToolbar(resources::kMenuToolbarBase + static_cast<int>(g_MenuItemsSize));
    } else {
        const QList<int> loaded = m_toolbarIds;
        Destroy();
        for (int id : loaded)
            LoadToolbar(id);
    }
    UpdateAllMenus();
}

void CoolMenuManager::Destroy() {
    m_images.clear();
    m_commandImages.clear();
    m_imageSize = {};
    m_buttonSize = {};
    m_toolbarIds.clear();
}

int CoolMenuManager::ImageIndex(int commandId) const {
    const auto it = m_commandImages.find(commandId);
    return it == m_commandImages.end() ? -1 : it->second;
}

QIcon CoolMenuManager::CommandIcon(int commandId) const {
    const int image = ImageIndex(commandId);
    return image < 0 ? QIcon() : QIcon(m_images.at(image));
}

void CoolMenuManager::AttachMenu(QMenu* menu) {
    for (const QPointer<QMenu>& known : m_menus) {
        if (known == menu)
            return;
    }
    m_menus.append(menu);
    menu->setStyle(m_style);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnInitMenuPopup(menu); });
    OnInitMenuPopup(menu);
}

void CoolMenuManager::AttachItem(QMenu* menu, QAction* action) {
    AttachMenu(menu);
    DecorateItem(action);
}

void CoolMenuManager::OnInitMenuPopup(QMenu* menu) {
    m_style->extent = m_imageSize.isValid() ? m_imageSize.width() : 16;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* submenu = action->menu()) {
            // A submenu shows the picture of its first command.
            const QList<QAction*> items = submenu->actions();
            const auto first = std::find_if(items.begin(), items.end(), [](QAction* item) {
                return !item->isSeparator() && !item->menu();
            });
            action->setIcon(first != items.end() ? CommandIcon((*first)->data().toInt()) : QIcon());
            continue;
        }
        DecorateItem(action);
    }
}

void CoolMenuManager::UpdateAllMenus() {
    m_menus.removeAll(QPointer<QMenu>());
    for (const QPointer<QMenu>& menu : m_menus)
        OnInitMenuPopup(menu);
}

bool CoolMenuManager::AppendAccelName(QString& text, int commandId) const {
    static const AccelTable none;
    return shell::AppendAccelName(text, commandId, m_accelerators ? m_accelerators() : none);
}

void CoolMenuManager::DecorateItem(QAction* action) {
    const int command = action->data().toInt();
    if (command == 0)
        return;
    action->setIcon(CommandIcon(command));
    if (!m_bAutoAccel || !m_accelerators)
        return;
    QString text = action->text();
    AppendAccelName(text, command);
    if (text != action->text())
        action->setText(text);
}

}  // namespace shell
