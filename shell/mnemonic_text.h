#pragma once
// Names in texts that mark mnemonics with "&" (tabs, menus, buttons): a name is
// kept as typed and escaped where it is shown; a text with a mnemonic mark
// loses it where it becomes a name.

#include <QtCore/QString>

namespace shell {

// text with every "&" doubled, so a widget that reads mnemonics shows it as it is.
QString EscapeMnemonics(const QString& text);

// text without its mnemonic marks: "&x" gives "x", "&&" gives "&", a last
// lone "&" stays.
QString StripMnemonics(const QString& text);

// The character a text's mnemonic mark picks ("&Yes" gives 'Y', "N&o" 'o'):
// the one after the first single "&"; a null QChar when there is none.
QChar MnemonicOf(const QString& text);

}  // namespace shell
