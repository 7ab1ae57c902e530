#include "controller/DiagnosticLine.h"

#include <QDateTime>

QString diagnosticLine(const std::vector<std::int32_t>& values, bool identified)
{
    const QString linkText = QString::fromUtf8(identified ? "подключен" : "НЕ подкл.");
    QString line = QString::fromUtf8("%1 - [%2] - принятые данные от блока: ")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")), linkText);
    for (const std::int32_t value : values) {
        line += QString::number(value) + QLatin1Char(' ');
    }
    return line;
}
