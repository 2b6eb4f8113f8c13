/*
 * Builds the fixed 45-byte login payload, with the name at offsets 0-11, the digest at 12-43 and
 * the kind at 44; the initial zero fill supplies the padding of a short digest.
 */
#include "console/login_request.h"

namespace console {

QByteArray BuildLoginRequest(const QString& userName, const QByteArray& digest, int kind) {
    QByteArray request(kLoginRequestBytes, '\0');
    for (int i = 0; i < kLoginNameBytes; ++i)
        request[i] = i < userName.size() ? char(userName[i].unicode() & 0xFF) : ' ';
    for (int i = 0; i < kLoginDigestBytes && i < digest.size(); ++i)
        request[kLoginNameBytes + i] = digest[i];
    request[kLoginRequestBytes - 1] = char(kind);
    return request;
}

}  // namespace console
