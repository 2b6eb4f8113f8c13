#pragma once
// The main window's title for the configuration in use.

#include <QtCore/QString>

namespace shell {

// "Tavro Veyra", then " - [" + the name after its last folder separator + "]"
// when name is not empty, then "  DEMO MODE  ".
QString FrameTitleFor(const QString& name);

}  // namespace shell
