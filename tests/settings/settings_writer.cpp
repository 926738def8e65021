// A program that writes its settings the way the suite's programs do, several times
// over; the concurrency test starts several of these at once on one settings file.
// Usage: settings_writer <writer number> <rounds>
#include "settings/SettingsRoutines.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const int writer = args.at(1).toInt();
    const int rounds = args.at(2).toInt();
    // Every writer spells the shared name in its own case: the store must keep one value.
    QString sharedName = QStringLiteral("lastwriter");
    for (qsizetype i = 0; i < sharedName.size(); ++i) {
        if ((writer >> (i % 4)) & 1)
            sharedName[i] = sharedName.at(i).toUpper();
    }

    for (int round = 0; round < rounds; ++round) {
        if (!OpenSettingsKey(QStringLiteral("Concurrent\\Shared")))
            return 1;
        WriteIntSetting(QStringLiteral("Writer%1Round%2").arg(writer).arg(round), writer * 1000 + round);
        WriteIntSetting(sharedName, writer);
        CloseSettingsKey();

        if (!OpenSettingsKey(QStringLiteral("Concurrent\\Writer%1").arg(writer)))
            return 1;
        WriteSetting(QStringLiteral("Round%1").arg(round), QStringLiteral("writer %1 round %2").arg(writer).arg(round));
        CloseSettingsKey();
    }
    return 0;
}
