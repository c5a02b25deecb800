/*
 * Shared helpers for tests. They set up the environment before a windowed program starts, read and
 * write fixture and other files, and provide two scoped objects: a temporary program directory
 * registered with modTypes while it lives, and a lowered file-size limit that is restored on
 * destruction.
 */
#include "support/TestSupport.h"

#include "core/tree/modTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

void prepareWindowedRun() {
    // A platform the caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine requires shared OpenGL contexts, and this attribute must be set before
    // QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString fixturePath(const QString& name) {
    return QStringLiteral(QF_FIXTURES "/") + name;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An unreadable file yields an empty array, which looks the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QByteArray readFixture(const QString& name) {
    return readFile(fixturePath(name));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate makes shorter content replace a longer file completely. A failed open writes
    // nothing and reports nothing.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

ProgramDir::ProgramDir() {
    QDir d(m_dir.path());
    d.mkdir(QStringLiteral("Data"));
    d.mkdir(QStringLiteral("RSS"));
    d.mkdir(QStringLiteral("Images"));
    modTypes::setProgramDir(m_dir.path());
}

ProgramDir::~ProgramDir() {
    modTypes::setProgramDir(QString());
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
    rlimit old{};
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // limit back without privilege.
    getrlimit(RLIMIT_FSIZE, &old);
    m_old[0] = old.rlim_cur;
    m_old[1] = old.rlim_max;
    rlimit lim = old;
    lim.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &lim);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit old{};
    old.rlim_cur = rlim_t(m_old[0]);
    old.rlim_max = rlim_t(m_old[1]);
    setrlimit(RLIMIT_FSIZE, &old);
}

} // namespace testsupport
