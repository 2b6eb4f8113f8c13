#pragma once
// Without a sound server Qt's sound back-end writes its warnings on the terminal,
// several a run. The console works on without tones (the sound output is simply
// absent), so these warnings go to the error log instead, the first one only.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QMessageLogContext;

namespace TavroDemoCOPSimulator {

// A warning of Qt's sound back-end about the sound server or the missing device.
bool IsSoundServerWarning(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs the message handler that takes those warnings (the first is logged,
// the rest dropped) and passes every other message to the handler it replaces,
// which it returns.
QtMessageHandler RouteSoundServerWarnings();

}  // namespace TavroDemoCOPSimulator
