// zenov2-magnetic-model COF FOLDER NAME: run by the build to turn NOAA's coefficient table
// into the magnetic model files the programs load (FOLDER/NAME.wmm and FOLDER/NAME.wmm.cof).
#include "declination/MagneticModelFiles.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zenov2-magnetic-model COF FOLDER NAME\n");
        return 2;
    }
    QFile cof(QString::fromLocal8Bit(argv[1]));
    if (!cof.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const auto table = MagneticModelFiles::readCof(QString::fromLatin1(cof.readAll()), &error);
    if (!table || !MagneticModelFiles::write(*table, QString::fromLocal8Bit(argv[2]),
                                             QString::fromLocal8Bit(argv[3]), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
