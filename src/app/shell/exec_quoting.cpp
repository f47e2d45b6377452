/*
 * Quotes a program path for a desktop entry in two layers, first the quoting of the command line,
 * then the escapes of the value around it, the reverse of the order in which a reader undoes them.
 */
#include "app/shell/exec_quoting.h"

namespace logowerk {
namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

// The escapes of a string value, which a reader undoes before it splits the command line.
QString escapeStringValue(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<QString> quotedExecArgument(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (isControl(c) && c != u'\n' && c != u'\t' && c != u'\r')
            return std::nullopt;
        // The second layer doubles this backslash: $ becomes \$ here and \\$ in the file, and a
        // backslash in the path ends up as four.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // A single % would start a field code.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return escapeStringValue(quoted);
}

} // namespace logowerk
