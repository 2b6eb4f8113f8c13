#pragma once
// The text-indicator pictures of the channel controls: a short soft-key name
// (one to three characters) drawn as a square picture, white letters on green
// for the steady state, black letters on yellow for the blinking one. Each
// picture is drawn once, on first request, and kept for the program run; a
// request that gives no picture is not tried again either. One instance serves
// the whole program (g_pDigitalIndicator, owned by the main frame).

#include "shell/shell_globals.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QPicture>

class DigitalIndicator {
public:
    // The picture's frame: a square of this many units, drawn stretched.
    static constexpr int kFrameSize = 6985;

    DigitalIndicator() = default;
    virtual ~DigitalIndicator();
    DigitalIndicator(const DigitalIndicator&) = delete;
    DigitalIndicator& operator=(const DigitalIndicator&) = delete;

    // The picture for text (the blinking one with blink); a null picture for
    // an empty text or one longer than 3 characters (nothing is cached then).
    // Requests for the same text and blink flag share one recorded picture.
    QPicture GetPicture(const QString& text, bool blink);

    // The number of pictures made so far.
    int CachedCount() const { return static_cast<int>(m_Cache.size()); }

private:
    // Picture key: the text, followed by "_Blink" for the blinking picture.
    QHash<QString, QPicture> m_Cache;
};
