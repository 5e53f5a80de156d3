// The window's rules speak UTF-16 (windowrules::Text), as QString does: the
// conversions between the two, without a change of encoding, and between
// the rules' rectangles and sizes and Qt's.
#pragma once

#include "windowrules/layout.h"
#include "windowrules/unicodetext.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

namespace uutama {

/// The rules' text as a QString.
inline QString ToQString(windowrules::TextView text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

/// A QString (or a part of one) as the rules' text, without copying.
inline windowrules::TextView ToText(QStringView text)
{
    return windowrules::TextView(text.utf16(), static_cast<std::size_t>(text.size()));
}

inline QRect ToQRect(const windowrules::Rect &r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

inline QSize ToQSize(const windowrules::Size &s)
{
    return QSize(s.width, s.height);
}

inline windowrules::Size ToSize(const QSize &s)
{
    return {s.width(), s.height()};
}

} // namespace uutama
