#include "projectedits/countentry.h"

#include "platform/textutil.h"

QString CountRefusal(const QString& box, const QString& typed, int low, int high, int kept) {
    // A caption ends in a colon or blanks on some languages' labels.
    QString name = Trim(box);
    while (name.endsWith(u':'))
        name = Trim(name.chopped(1));
    const QString refusal =
        QStringLiteral("'%1' is not a whole number from %2 to %3; the box keeps %4.")
            .arg(QuotedValue(typed))
            .arg(low)
            .arg(high)
            .arg(kept);
    return name.isEmpty() ? refusal : name + QStringLiteral(": ") + refusal;
}
