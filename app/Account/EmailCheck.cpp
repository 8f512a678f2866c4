#include "EmailCheck.h"

#include <QRegularExpression>
#include <QUrl>

// Both checks are hand-written scanners rather than one large pattern: a
// backtracking pattern over labels that may hold dots can stall the UI thread
// on a long, almost valid entry.
namespace EmailCheck {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAtomSpecial(QChar c)
{
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

// Letters outside ASCII count as letters in the desktop check.
bool isDesktopLetter(QChar c)
{
    return isAsciiLetter(c) || (c.unicode() > 0x7F && c.isLetter());
}

qsizetype characterCount(const QString& text)
{
    return text.toUcs4().size();
}

// --- desktop ---------------------------------------------------------------

bool isDesktopDotAtoms(QStringView local)
{
    if (local.isEmpty())
        return false;
    qsizetype atomLength = 0;
    for (QChar c : local) {
        if (c == u'.') {
            if (atomLength == 0)
                return false;
            atomLength = 0;
        } else if (isDesktopLetter(c) || isAsciiDigit(c) || isAtomSpecial(c)) {
            ++atomLength;
        } else {
            return false;
        }
    }
    return atomLength > 0;
}

bool isDesktopQuoted(QStringView local)
{
    if (local.size() < 2 || local.front() != u'"' || local.back() != u'"')
        return false;
    const QStringView inner = local.mid(1, local.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == u'\\') {
            if (++i >= inner.size())
                return false;
            const QChar escaped = inner[i];
            if (escaped.unicode() < 0x20 && escaped != u'\t')
                return false;
        } else if (c == u'"') {
            return false;
        } else if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) {
            return false;
        } else if (c.unicode() > 0x7F && !c.isLetter()) {
            return false;
        }
    }
    return true;
}

bool isIpv4Literal(QStringView text)
{
    static const QRegularExpression quad(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto match = quad.match(text.toString());
    if (!match.hasMatch())
        return false;
    for (int part = 1; part <= 4; ++part) {
        if (match.capturedView(part).toInt() > 255)
            return false;
    }
    return true;
}

bool isAddressLiteral(QStringView domain)
{
    if (domain.size() < 3 || domain.front() != u'[' || domain.back() != u']')
        return false;
    QStringView inner = domain.mid(1, domain.size() - 2);
    if (isIpv4Literal(inner))
        return true;
    if (inner.startsWith(u"IPv6:", Qt::CaseInsensitive))
        inner = inner.mid(5);
    if (!inner.contains(u':'))
        return false;
    // An IPv6 address as a socket takes one: spaces around it and a scope
    // ("%eth0") are let through; QUrl reads the address itself.
    QString address = inner.toString().simplified();
    if (const qsizetype scope = address.lastIndexOf(u'%'); scope >= 0)
        address.truncate(scope);
    if (address.startsWith(u'v', Qt::CaseInsensitive))
        return false; // a future address form, which QUrl allows and IPv6 is not
    QUrl url;
    url.setHost(QLatin1Char('[') + address + QLatin1Char(']'), QUrl::StrictMode);
    return url.isValid() && url.host().contains(u':');
}

bool isDesktopDomain(QStringView domain)
{
    const auto labels = domain.split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels) {
        if (label.isEmpty() || label.size() > 63)
            return false;
        for (QChar c : label) {
            if (!isDesktopLetter(c) && !isAsciiDigit(c) && c != u'-')
                return false;
        }
        if (label.front() == u'-' || label.back() == u'-')
            return false;
    }
    const QStringView last = labels.back();
    return last.size() >= 2 && !isAsciiDigit(last.back());
}

// --- mobile ----------------------------------------------------------------

bool isMobileWideLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x00A0 && u <= 0xD7FF) || (u >= 0xF900 && u <= 0xFDCF) || (u >= 0xFDF0 && u <= 0xFFEF);
}

bool isMobileLetter(QChar c)
{
    return isAsciiLetter(c) || isMobileWideLetter(c);
}

bool isMobileLetterOrDigit(QChar c)
{
    return isMobileLetter(c) || isAsciiDigit(c);
}

bool isMobileLabelChar(QChar c)
{
    return isMobileLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

bool isMobileDotAtoms(QStringView local)
{
    if (local.isEmpty())
        return false;
    qsizetype runLength = 0;
    for (QChar c : local) {
        if (c == u'.') {
            if (runLength == 0)
                return false;
            runLength = 0;
        } else if (isMobileLetterOrDigit(c) || isAtomSpecial(c)) {
            ++runLength;
        } else {
            return false;
        }
    }
    return runLength > 0;
}

bool isQuotedText(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x01 && u <= 0x08) || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F) || u == 0x7F ||
           u == 0x21 || (u >= 0x23 && u <= 0x5B) || (u >= 0x5D && u <= 0x7E) || isMobileWideLetter(c);
}

bool isQuotedPair(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x01 && u <= 0x09) || u == 0x0B || u == 0x0C || (u >= 0x0D && u <= 0x7F) || isMobileWideLetter(c);
}

// A quoted string: text, escaped pairs and folding white space (blanks, or a
// line break followed by blanks).
bool isMobileQuoted(QStringView local)
{
    if (local.size() < 2 || local.front() != u'"' || local.back() != u'"')
        return false;
    const QStringView inner = local.mid(1, local.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (c == u'\r') {
            if (i + 2 >= inner.size() || inner[i + 1] != u'\n' || (inner[i + 2] != u' ' && inner[i + 2] != u'\t'))
                return false;
            ++i;
            continue;
        }
        if (c == u'\\') {
            if (++i >= inner.size() || !isQuotedPair(inner[i]))
                return false;
            continue;
        }
        if (!isQuotedText(c))
            return false;
    }
    return true;
}

// One or more labels each followed by a dot, then a last label. Labels may hold
// dots inside, so this comes down to: only label characters, a letter or digit
// first, a letter last, and some dot with a letter or digit before it and a
// letter after it.
bool isMobileDomain(QStringView domain)
{
    if (domain.size() < 3)
        return false;
    for (QChar c : domain) {
        if (!isMobileLabelChar(c))
            return false;
    }
    if (!isMobileLetterOrDigit(domain.front()) || !isMobileLetter(domain.back()))
        return false;
    for (qsizetype i = 1; i + 1 < domain.size(); ++i) {
        if (domain[i] == u'.' && isMobileLetterOrDigit(domain[i - 1]) && isMobileLetter(domain[i + 1]))
            return true;
    }
    return false;
}

} // namespace

bool isValidDesktop(const QString& address)
{
    if (characterCount(address) >= 255)
        return false;
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (characterCount(local.toString()) > 64)
        return false;
    if (!isDesktopDotAtoms(local) && !isDesktopQuoted(local))
        return false;
    return isAddressLiteral(domain) || isDesktopDomain(domain);
}

bool isValidMobile(const QString& address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    return (isMobileDotAtoms(local) || isMobileQuoted(local)) && isMobileDomain(domain);
}

} // namespace EmailCheck
