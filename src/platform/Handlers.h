// Running the program's event handlers.  An exception a handler throws is
// caught right here and shown as the application's error box; it must not
// unwind through Qt's event delivery, which is not built to pass exceptions
// on (the event's own data would leak, and Qt's state could be left half
// changed).  The program then goes on.
#pragma once

#include <QString>
#include <exception>

namespace qor::platform {

// Shows the message in the application's error box (Forms.cpp).
void ShowHandlerException(const QString& message);

// The error box's text for a failure that carries no message of its own.
inline QString UnexpectedErrorText() { return QStringLiteral("予期しないエラーが発生しました。"); }

template <typename Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowHandlerException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowHandlerException(UnexpectedErrorText());
    }
}

}  // namespace qor::platform
