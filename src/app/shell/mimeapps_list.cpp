#include "app/shell/mimeapps_list.h"

#include <QList>

namespace logowerk {
namespace {

const QByteArray DefaultGroup = QByteArrayLiteral("[Default Applications]");

// A line without its end ("\n", or "\r\n" written by some editors).
QByteArray body(const QByteArray& line) { return line.endsWith('\r') ? line.chopped(1) : line; }

bool isGroupHeader(const QByteArray& line) { return body(line).trimmed().startsWith('['); }

bool isEntryFor(const QByteArray& line, const QByteArray& key) {
    const QByteArray text = body(line);
    const qsizetype equals = text.indexOf('=');
    return equals > 0 && text.left(equals).trimmed() == key;
}

} // namespace

QByteArray withDefaultApplication(const QByteArray& content, const QByteArray& mimeType,
                                  const QByteArray& desktopId) {
    const QByteArray entry = mimeType + '=' + desktopId;
    QList<QByteArray> lines = content.split('\n');
    const bool endsWithNewline = content.isEmpty() || content.endsWith('\n');
    if (endsWithNewline)
        lines.removeLast(); // split() leaves an empty piece after the last line end

    QList<QByteArray> out;
    bool inDefaults = false;
    bool written = false;
    qsizetype firstGroupEnd = -1; // where the first [Default Applications] group ends in out
    for (const QByteArray& line : lines) {
        if (isGroupHeader(line)) {
            if (inDefaults && firstGroupEnd < 0)
                firstGroupEnd = out.size();
            inDefaults = body(line).trimmed() == DefaultGroup;
        } else if (inDefaults && isEntryFor(line, mimeType)) {
            if (!written && firstGroupEnd < 0) {
                out.append(entry);
                written = true;
            }
            continue;
        }
        out.append(line);
    }
    if (inDefaults && firstGroupEnd < 0)
        firstGroupEnd = out.size();

    if (!written) {
        if (firstGroupEnd >= 0) {
            // After the group's last entry, before blank lines that separate it from the next.
            qsizetype at = firstGroupEnd;
            while (at > 0 && body(out[at - 1]).trimmed().isEmpty())
                --at;
            out.insert(at, entry);
        } else {
            if (!out.isEmpty() && !body(out.last()).trimmed().isEmpty())
                out.append(QByteArray());
            out.append(DefaultGroup);
            out.append(entry);
        }
    }
    QByteArray result = out.join('\n');
    result.append('\n');
    return result;
}

} // namespace logowerk
