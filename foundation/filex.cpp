/*
 * Tests with access() whether a path exists or may be written, which the system judges by the
 * process's real user and group. Wide paths first pass through nativePath to get the byte encoding
 * of file names; a null path is logged and answers false.
 */
#include "foundation/filex.h"

#include "foundation/syserrx.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <unistd.h>

namespace {
constexpr const char* kFilexModule = "filex";

QByteArray nativePath(const wchar_t* path) {
    return QFile::encodeName(QString::fromWCharArray(path));
}
}  // namespace

bool file_exists(const char* file_pathname) {
    if (!file_pathname) {
        syserr_print(kFilexModule, __LINE__, kSysErrSeverity, "sys_verify_return(file_pathname) failure");
        return false;
    }
    return ::access(file_pathname, F_OK) == 0;
}

bool file_wexists(const wchar_t* file_pathname) {
    if (!file_pathname) {
        syserr_print(kFilexModule, __LINE__, kSysErrSeverity, "sys_verify_return(file_pathname) failure");
        return false;
    }
    return ::access(nativePath(file_pathname).constData(), F_OK) == 0;
}

bool file_wexists_writable(const wchar_t* file_pathname) {
    if (!file_pathname) {
        syserr_print(kFilexModule, __LINE__, kSysErrSeverity, "sys_verify_return(file_pathname) failure");
        return false;
    }
    // Held in a local so that one conversion serves both access calls.
    const QByteArray path = nativePath(file_pathname);
    return ::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) == 0;
}
