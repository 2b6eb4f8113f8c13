#!/usr/bin/env python3
"""scripts/check-session-windows finds each way a window or a nested loop could
escape the session: it is run on a tree of small sources, each of which opens a
window or runs a loop outside the session's machinery and must be reported at
its line, beside sources that do the same through the machinery and must not.

Usage: session_windows_check_test.py <path of scripts/check-session-windows>
"""
import os
import subprocess
import sys
import tempfile

# (path, source, line reported or None): a line that must be reported, or a
# source that must pass.
CASES = [
    # A top-level widget shown outside the session.
    ('shell/ui/tool_window.cpp',
     'void Open(QWidget* parent) {\n'
     '    auto* w = new QWidget(parent);\n'
     '    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);\n'
     '    w->show();\n'
     '}\n', 3),
    ('dialogs/ui/tool_dialog.cpp',
     'void Open(QWidget* parent) {\n'
     '    auto* d = new QDialog(parent, Qt::Tool);\n'
     '    d->show();\n'
     '}\n', 2),
    ('paging/ui/reparented.cpp',
     'void Float(QWidget* w, QWidget* frame) {\n'
     '    w->setParent(frame, Qt::Popup);\n'
     '    w->show();\n'
     '}\n', 2),
    ('logs/ui/bare_widget.cpp',
     'void Show() {\n'
     '    auto* w = new QWidget;\n'
     '    w->show();\n'
     '}\n', 2),
    ('simulator/ui/bare_label.cpp',
     'void Show() {\n'
     '    auto* label = new QLabel(nullptr);\n'
     '    label->show();\n'
     '}\n', 2),
    ('console/stack_window.cpp',
     'void Show() {\n'
     '    QWidget window;\n'
     '    window.show();\n'
     '}\n', 2),
    ('pageobjects/ui/own_top_level.cpp',
     'Tip::Tip() : QFrame(nullptr, Qt::FramelessWindowHint) {}\n', 1),
    ('paging/ui/bare_list.cpp',
     'void Show() {\n'
     '    auto* list = new QListWidget;\n'
     '    list->show();\n'
     '}\n', 2),
    ('logs/ui/parentless_edit.cpp',
     'void Show() {\n'
     '    auto* edit = new QPlainTextEdit(nullptr);\n'
     '    edit->show();\n'
     '}\n', 2),
    ('dialogs/ui/unparented.cpp',
     'void Float(QWidget* w) {\n'
     '    w->setParent(nullptr);\n'
     '    w->show();\n'
     '}\n', 2),
    ('shell/ui/window_type.cpp',
     'void Open(QWidget* w) {\n'
     '    w->setWindowFlags(Qt::WindowType::Window);\n'
     '    w->show();\n'
     '}\n', 2),
    ('paging/ui/unique_list.cpp',
     'void Show() {\n'
     '    auto list = std::make_unique<QListWidget>();\n'
     '    list->show();\n'
     '}\n', 2),
    ('simulator/ui/text_label.cpp',
     'void Show(const QString& text) {\n'
     '    auto* label = new QLabel(text);\n'
     '    label->show();\n'
     '}\n', 2),
    ('simulator/ui/text_button.cpp',
     'void Show() {\n'
     '    auto button = std::make_shared<QPushButton>(QObject::tr("&Go"));\n'
     '    button->show();\n'
     '}\n', 2),
    # A window class of ours (derived from Qt's widgets, or from another of ours)
    # made with a null parent, or with none.
    ('paging/ui/own_window.h',
     'class OwnWindow : public QWidget {\n'
     'public:\n'
     '    explicit OwnWindow(QWidget* parent = nullptr);\n'
     '};\n'
     'namespace paging {\n'
     'class OwnDialog final\n'
     '    : public ::OwnWindow {\n'
     '    using OwnWindow::OwnWindow;\n'
     '};\n'
     '}  // namespace paging\n', None),
    ('paging/ui/own_window_null.cpp',
     'void Show(const QString& text) {\n'
     '    auto* dialog = new paging::OwnDialog(text, nullptr);\n'
     '    dialog->show();\n'
     '}\n', 2),
    ('paging/ui/own_window_default.cpp',
     'void Show() {\n'
     '    auto window = std::make_unique<OwnWindow>();\n'
     '    window->show();\n'
     '}\n', 2),
    # Window flags kept in a variable, which may hold a window type.
    ('dialogs/ui/flags_variable.cpp',
     'void Open(QWidget* w, Qt::WindowFlags flags) {\n'
     '    w->setWindowFlags(flags);\n'
     '    w->show();\n'
     '}\n', 2),
    ('dialogs/ui/flag_variable.cpp',
     'void Open(QWidget* w, Qt::WindowType type) {\n'
     '    w->setWindowFlag(type, true);\n'
     '}\n', 2),
    ('dialogs/ui/reparent_variable.cpp',
     'void Float(QWidget* w, QWidget* frame, Qt::WindowFlags kind) {\n'
     '    w->setParent(frame, kind | Qt::FramelessWindowHint);\n'
     '}\n', 2),
    # Modal outside the session.
    ('shell/ui/modal_variable.cpp',
     'void Open(QDialog& dialog, bool modal) {\n'
     '    dialog.setModal(modal);\n'
     '    dialog.show();\n'
     '}\n', 2),
    ('shell/ui/show_modal.cpp',
     'void Open(QWidget* w) {\n'
     '    w->setAttribute(Qt::WA_ShowModal);\n'
     '    w->show();\n'
     '}\n', 2),
    ('app/modality.cpp',
     'void Open(QWidget* w) {\n'
     '    w->setWindowModality(Qt::ApplicationModal);\n'
     '}\n', 2),
    ('shell/ui/exec_dialog.cpp',
     'int Run(QDialog& dialog) {\n'
     '    return dialog.exec();\n'
     '}\n', 2),
    # A dialog class of another kind than DialogBase.
    ('dialogs/ui/struct_dialog.h',
     'struct PlainDialog : QDialog {\n'
     '    using QDialog::QDialog;\n'
     '};\n', 1),
    ('dialogs/ui/class_dialog.h',
     'class PlainDialog final : QDialog {};\n', 1),
    ('dialogs/ui/second_base.h',
     'class TwoBases\n'
     '    : public QObject,\n'
     '      public QDialog {\n'
     '};\n', 1),
    ('dialogs/ui/alias_dialog.h',
     'using Base = QDialog;\n'
     'class Aliased : public Base {};\n', 1),
    ('dialogs/ui/typedef_dialog.h',
     'typedef QDialog Base;\n'
     'class Aliased : public Base {};\n', 1),
    ('dialogs/ui/define_dialog.h',
     '#define BASE_DIALOG QDialog\n'
     'class Aliased : public BASE_DIALOG {};\n', 1),
    # A nested loop outside the runner.
    ('shell/ui/menu_exec.cpp',
     'void Menu(QMenu* menu, QPoint at) {\n'
     '    QAction* chosen = menu->exec(at);\n'
     '    (void)chosen;\n'
     '}\n', 2),
    ('shell/ui/menu_exec_object.cpp',
     'void Menu(QMenu& menu) {\n'
     '    menu.exec(QCursor::pos());\n'
     '}\n', 2),
    ('shell/ui/menu_exec_static.cpp',
     'void Menu(const QList<QAction*>& actions, QPoint at) {\n'
     '    QMenu::exec(actions, at);\n'
     '}\n', 2),
    ('paging/ui/drag_exec.cpp',
     '#include <QtGui/QDrag>\n'
     'void Drag(QWidget* source, QMimeData* data) {\n'
     '    auto* drag = new QDrag(source);\n'
     '    drag->setMimeData(data);\n'
     '    drag->exec(Qt::MoveAction);\n'
     '}\n', 5),
    # A button's menu, whose loop Qt runs by itself.
    ('shell/ui/button_menu.cpp',
     'void Make(QPushButton* button, QMenu* menu) {\n'
     '    button->setMenu(menu);\n'
     '}\n', 2),
    # A text widget's own drag of its selected text.
    ('logs/ui/text_view.cpp',
     'void Show(QWidget* parent) {\n'
     '    auto* text = new QTextBrowser(parent);\n'
     '    text->show();\n'
     '}\n', 2),
    ('logs/ui/own_text.h',
     'class Notes : public QPlainTextEdit {\n'
     '};\n', 1),
    # Qt's own drag of an item view.
    ('logs/ui/drag_list.cpp',
     'void Make(QListWidget* list) {\n'
     '    list->setDragEnabled(true);\n'
     '}\n', 2),
    ('paging/ui/drag_mode.cpp',
     'void Make(QTreeView* tree) {\n'
     '    tree->setDragDropMode(QAbstractItemView::DragOnly);\n'
     '}\n', 2),
    # An event loop, or a wait that answers the program's events, of its own.
    ('logs/ui/wait_loop.cpp',
     'void Wait(const bool& done) {\n'
     '    while (!done)\n'
     '        QCoreApplication::processEvents();\n'
     '}\n', 3),
    ('app/nested_exec.cpp',
     'void Wait() {\n'
     '    QCoreApplication::exec();\n'
     '}\n', 2),
    ('console/event_loop.cpp',
     'void Wait(QObject* job) {\n'
     '    QEventLoop loop;\n'
     '    QObject::connect(job, &QObject::destroyed, &loop, &QEventLoop::quit);\n'
     '    loop.exec();\n'
     '}\n', 2),
    ('shell/ui/event_loop_exec.cpp',
     'int Wait(QEventLoop* loop) {\n'
     '    return loop->QEventLoop::exec(QEventLoop::ExcludeUserInputEvents);\n'
     '}\n', 2),
    # What waits for deleteLater deleted before the main loop comes to it.
    ('shell/ui/delete_now.cpp',
     'void Drop(QObject* window) {\n'
     '    window->deleteLater();\n'
     '    QCoreApplication::sendPostedEvents(window, QEvent::DeferredDelete);\n'
     '}\n', 3),
    # Qt's own dialogs.
    ('hivepen/ui/message_box.cpp',
     'void Tell() {\n'
     '    QMessageBox::information(nullptr, "a", "b");\n'
     '}\n', 2),
    ('hivepen/ui/file_dialog.cpp',
     'QString Ask() {\n'
     '    return QFileDialog::getOpenFileName();\n'
     '}\n', 2),
    # The same through the session's machinery: nothing reported.
    ('shell/ui/through_the_session.cpp',
     '#include <QtGui/QDragEnterEvent>\n'
     'class QDialog;\n'
     'class Good : public shell::DialogBase {\n'
     '    void dragEnterEvent(QDragEnterEvent* event) override;\n'
     '};\n'
     'void Use(QDialog& dialog, QWidget* parent, QMenu* menu) {\n'
     '    dialog.setModal(false);\n'
     '    auto* label = new QLabel(parent);\n'
     '    menu->popup(QPoint(1, 2));\n'
     '    // menu->exec(at) and new QDrag(parent) in a comment\n'
     '    const shell::SessionMenuAnswer answer = shell::RunSessionMenu(parent, *menu, QPoint());\n'
     '    if (!shell::RunSessionDrag(parent, new QMimeData))\n'
     '        return;\n'
     '}\n', None),
    # Names that are no window, no loop and no wait.
    ('pageobjects/ui/not_windows.cpp',
     'void Fill(QListWidget* list, QTableWidget* grid) {\n'
     '    list->addItem(new QListWidgetItem(nullptr, 1001));\n'
     '    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);\n'
     '    list->setDragEnabled(false);\n'
     '    const auto flags = QEventLoop::ExcludeUserInputEvents;\n'
     '    (void)flags;\n'
     '}\n', None),
    # Widgets and windows of ours made with a parent, flags written out, a menu
    # taken off a button, posted events of another kind sent.
    ('pageobjects/ui/with_parents.cpp',
     'void Make(QWidget* parent, const QString& text, QMenu* menu) {\n'
     '    auto* label = new QLabel(text, parent);\n'
     '    auto list = std::make_unique<QListWidget>(parent);\n'
     '    auto* button = new QPushButton(QObject::tr("&Go"), m_bar);\n'
     '    auto* own = new paging::OwnDialog(parent);\n'
     '    auto* slider = new QSlider(Qt::Horizontal, this);\n'
     '    button->setMenu(nullptr);\n'
     '    parent->setWindowFlags((parent->windowFlags() & ~Qt::WindowMinMaxButtonsHint) |\n'
     '                           Qt::CustomizeWindowHint);\n'
     '    parent->setWindowFlag(Qt::WindowContextHelpButtonHint, text.isEmpty());\n'
     '    label->setParent(parent);\n'
     '    QCoreApplication::sendPostedEvents(parent, QEvent::LayoutRequest);\n'
     '    menu->addAction(text);\n'
     '}\n', None),
    # The pages of a property sheet, which the sheet takes; the main window.
    ('shell/ui/property_sheet.h',
     'class PropertyPage : public QWidget {\n'
     '};\n', None),
    ('dialogs/ui/sheet_pages.cpp',
     'class NamePage final : public shell::PropertyPage {\n'
     '};\n'
     'shell::PropertyPage* MakePage() {\n'
     '    return new NamePage;\n'
     '}\n', None),
    ('app/wiring.cpp',
     'class CMainFrame : public QMainWindow {\n'
     '};\n'
     'QMainWindow* MakeFrame() {\n'
     '    return new CMainFrame();\n'
     '}\n', None),
    # The help's browser, whose drag is taken away.
    ('shell/ui/help_window.cpp',
     'class HelpTextBrowser final : public QTextBrowser {\n'
     '};\n'
     'void Make(QWidget* parent) {\n'
     '    auto* browser = new HelpTextBrowser(parent);\n'
     '    (void)browser;\n'
     '}\n', None),
    # The main loop.
    ('shell/ui/console_app.cpp',
     'int Run() {\n'
     '    return QApplication::exec();\n'
     '}\n', None),
    # The runner itself runs the loops.
    ('shell/ui/session_loops.cpp',
     '#include <QtGui/QDrag>\n'
     'void Run(QWidget* owner, QMimeData* data, QMenu& menu) {\n'
     '    auto* drag = new QDrag(owner);\n'
     '    drag->setMimeData(data);\n'
     '    drag->exec(Qt::MoveAction);\n'
     '    menu.exec(QPoint());\n'
     '}\n', None),
]


def run(check, root):
    result = subprocess.run([check, root], capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    check = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for path, source, _ in CASES:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(source)
        code, out = run(check, root)
        reported = [line.split(': ', 1)[0] for line in out.splitlines() if ': ' in line]
        if code != 1:
            failures.append(f'the check ended with {code}, not 1, on a tree with faults')
        for path, _, line in CASES:
            own = [where for where in reported if where.startswith(path + ':')]
            if line is None and own:
                failures.append(f'{path}: reported though it runs through the session: {own}')
            elif line is not None and f'{path}:{line}' not in own:
                failures.append(f'{path}: line {line} not reported (reported: {own})')
        # Only the sources that pass: the check passes.
        for path, _, line in CASES:
            if line is not None:
                os.remove(os.path.join(root, path))
        code, out = run(check, root)
        if code != 0:
            failures.append(f'the check failed on sources that pass:\n{out}')
    for failure in failures:
        print(failure)
    print(f'{len(CASES)} sources, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
